#pragma once
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
