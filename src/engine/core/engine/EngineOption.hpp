#pragma once
#include "engine/core/component/EngineOption.hpp"
