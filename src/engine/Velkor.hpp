#pragma once
// Every public engine header. Application code includes this; tests include only what they test.
#include "engine/core/Types.hpp"
#include "engine/core/Version.hpp"
