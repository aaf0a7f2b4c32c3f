#pragma once
// Seeded midpoint-displacement height field on a fixed 129 x 65 grid, sampled bilinearly at any
// map size: the noise source of the map generator.
#include "Random.h"

#include <array>
#include <cstdint>

enum FractalFlags : int
{
    FRACTAL_WRAP_X = 0x1,
    FRACTAL_WRAP_Y = 0x2,
    FRACTAL_PERCENT = 0x4,
    FRACTAL_ZERO_EDGES = 0x8,
    FRACTAL_SECOND_SEAM = 0x10,
};

class CFractalMap
{
public:
    static constexpr int GRID_W = 129;
    static constexpr int GRID_H = 65;

    // Builds the field; seed 0 takes the millisecond time. Returns the seed used.
    std::uint32_t Build(int width, int height, int roughness, int flags, std::uint32_t seed,
                        const CFractalMap* modifier);
    // The same with the seed exactly as given, 0 included (the generator's calls).
    void BuildSeeded(int width, int height, int roughness, int flags, std::uint32_t seed,
                     const CFractalMap* modifier);
    // Cuts the wavy seams of low values steered by the modifier's grid.
    void ApplyModifier(const CFractalMap& modifier);
    // Height at map position (x, y), 0..255 (0..100 with FRACTAL_PERCENT).
    int Sample(int x, int y) const;
    // The level below which about percent % of the cells lie.
    int Threshold(int percent) const;

    std::uint8_t Cell(int gx, int gy) const { return m_grid[static_cast<std::size_t>(gx * GRID_H + gy)]; }
    void SetCell(int gx, int gy, int v)
    {
        m_grid[static_cast<std::size_t>(gx * GRID_H + gy)] = static_cast<std::uint8_t>(v);
    }
    // Sets the map size the samples are scaled to (Build does it too).
    void SetSize(int width, int height);
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }

private:
    void FixEdges();

    int m_width = 0;
    int m_height = 0;
    int m_flags = 0;
    CRandom m_random;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    std::array<std::uint8_t, GRID_W * GRID_H> m_grid{};
};
