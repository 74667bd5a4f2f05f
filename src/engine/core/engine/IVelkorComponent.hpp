#pragma once
#include "engine/core/component/IVelkorComponent.hpp"
