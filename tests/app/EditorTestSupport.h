#pragma once
// The editor with its real document for the application tests: a game folder of its own
// (through a registry file), the boxes the empty folder raises, and the application object.
#include "AppContext.h"
#include "FrameWnd.h"
#include "Path.h"
#include "Profile.h"
#include "SampleGame.h"
#include "ScriptedDriver.h"
#include "VornEditApp.h"
#include "VornEditDoc.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <fstream>
#include <string>

struct EditorEnv
{
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    QByteArray oldRegistry = qgetenv("VORNEDIT_REGISTRY");

    EditorEnv()
    {
        QDir(dir.path()).mkpath("zarrow/scenarios");
        std::ofstream(Path("registry.txt"))
            << "SOFTWARE\\Quillmore\\Vorn\\Install_Path=" << Path("zarrow") << "\n"
            << "SOFTWARE\\Quillmore\\VornKeld\\Install_Path=" << Path("zarrow") << "\n"
            << "SOFTWARE\\Quillmore\\Zarrow\\Install_Path=" << Path("zarrow") << "\n";
        qputenv("VORNEDIT_REGISTRY", QByteArray::fromStdString(Path("registry.txt")));
        sys::SetProfileFolderForTests(Path("profile"));
    }
    ~EditorEnv()
    {
        sys::SetGameFolders({});
        sys::ForgetUserPaths();
        sys::SetProfileFolderForTests("");
        if (oldRegistry.isNull())
            qunsetenv("VORNEDIT_REGISTRY");
        else
            qputenv("VORNEDIT_REGISTRY", oldRegistry);
        QDir::setCurrent(oldCwd);
        AppContext() = CAppContext();
    }
    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
};

// The sample game written below the folder, its registry file named in place of the empty
// game folder's; put back at the end as that one is.
struct SampleGameEnv : EditorEnv
{
    sample::Folders folders = sample::FoldersOf(Path("sample"));
    bool written = sample::WriteSampleGame(Path("sample"));

    SampleGameEnv() { qputenv("VORNEDIT_REGISTRY", QByteArray::fromStdString(folders.registry.string())); }
};

// The scenario data complains about the empty game folder (no default rules file, no art):
// those boxes are answered and counted, not checked here; every other box is scripted.
class CEditorDriver : public CScriptedDriver
{
public:
    int dataMessages = 0;
    int MessageBox(const MessageBoxCall& call) override
    {
        bool data = call.stringId == 2048 && call.text.find("zarrow.qrz") != std::string::npos;
        // Art paths are asked for in either letter case ("Art\\...", "art\\city screen\\...").
        const QString text = QString::fromStdString(call.text);
        data = data || call.stringId == 2600 || text.contains("Art\\", Qt::CaseInsensitive);
        if (data)
        {
            ++dataMessages;
            return IDOK;
        }
        return CScriptedDriver::MessageBox(call);
    }
};

class CEditorApp : public CVornEditApp
{
public:
    CEditorApp() { m_bShowMainFrame = FALSE; }
    CVornEditDoc* Doc() const
    {
        return m_pMainWnd ? dynamic_cast<CVornEditDoc*>(m_pMainWnd->GetActiveDocument()) : nullptr;
    }
    std::string Title() const { return m_pMainWnd->GetTitleText(); }
};
