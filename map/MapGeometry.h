#pragma once
// The diamond lattice of the world map: spiral neighbourhood, edge neighbours, integer square
// root and the parallel sort shared by every map algorithm.
#include <cstdint>

enum WorldFlags : std::int32_t
{
    WORLD_WRAP_X = 1,
    WORLD_WRAP_Y = 2,
    WORLD_POLAR_ICE = 4,
};

// The four edge-sharing neighbours: north-east, south-east, south-west, north-west.
inline constexpr int EdgeOffsetX[4] = {1, 1, -1, -1};
inline constexpr int EdgeOffsetY[4] = {-1, 1, 1, -1};

// Spiral counts of the neighbourhood walks.
constexpr int SPIRAL_RING1 = 9;
constexpr int SPIRAL_CITY_AREA = 21;
constexpr int SPIRAL_RING3 = 49;

// The offset of spiral position i (i >= 0) from the centre.
void SpiralOffset(int i, int& dx, int& dy);
// The smallest i below count with SpiralOffset(i) == (dx, dy); -1 when none or count <= 0.
int SpiralIndex(int dx, int dy, int count);

// Floor of the square root for a >= 0; a <= 1 gives a.
int IntSqrt(int a);

// Sorts keys[0..count-1] (descending or ascending) carrying values along, in the exact swap
// order the start-location placement relies on (not stable).
void SortParallel(int count, int* values, int* keys, bool descending);
