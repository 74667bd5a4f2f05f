#pragma once
#include "engine/core/asset/AssetHandle.hpp"
#include "engine/core/engine/Troubleshooting.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
