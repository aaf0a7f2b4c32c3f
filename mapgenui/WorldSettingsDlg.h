#pragma once
// The world settings of a random map: world size, dimensions, the world parameters, the world
// flags and an optional fixed seed. Reads the map on showing and writes it only on OK; the
// seed stays in the dialog for the caller.
#include "Dialog.h"

#include <cstdint>
#include <string>

class CWorldMap;

class CWorldSettingsDlg : public CDialog
{
public:
    enum
    {
        IDD = 179
    };
    explicit CWorldSettingsDlg(CWnd* pParent = nullptr);

    // The map the dialog edits; set before the dialog is shown.
    void SetMap(CWorldMap* map) { m_pMap = map; }
    BOOL GetUseSeed() const { return m_bUseSeed; }
    std::uint32_t GetSeed() const { return m_nSeed; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnWorldSizeChange();
    void OnUseSeed();
    void OnWrapY();
    void SetupSpins();
    void FillCombos();
    void FillComboFromString(UINT comboId, UINT stringId);
    // The seed edit follows the seed box, the polar check box the y wrap.
    void EnableSeed();
    void EnablePolar();

    int m_nWorldSize = -1;
    int m_nOcean = -1;
    int m_nClimate = -1;
    int m_nAge = -1;
    int m_nLandform = -1;
    int m_nTemperature = -1;
    int m_nBarbarians = -1;
    BOOL m_bUseSeed = FALSE;
    DWORD m_nSeed = 0;
    BOOL m_bPolarIce = FALSE;
    BOOL m_bWrapX = FALSE;
    BOOL m_bWrapY = FALSE;
    int m_nWidth = 100;
    int m_nHeight = 100;
    CWorldMap* m_pMap = nullptr;
};
