#pragma once
// Every public engine header. Application code includes this; tests include only what they test.
#include "engine/core/Types.hpp"
#include "engine/core/Version.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Error.hpp"
#include "engine/text/StringView.hpp"
#include "engine/text/String.hpp"
#include "engine/text/Hash.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/text/Fmt.hpp"
