#pragma once
// One entry of the built-in worker-job table: the overlay bits a job sets, removes and needs.
#include <cstdint>

constexpr int TERRAFORM_JOB_COUNT = 13;

struct CTerraformJobDef
{
    std::uint32_t m_setBits = 0;
    std::uint32_t m_removedBits = 0;
    std::uint32_t m_requiredBits = 0;
    std::int32_t m_job = -1;
    // Terrain the job turns the tile into, -1 none, 14 the base terrain.
    std::int32_t m_resultTerrain = -1;

    void Init(int index);
};
