// replay-area: d3d11layer
// The compiled-shader containers that the Direct3D 11 layer takes as shader bytecode. The format has one way to
// write each container, so a container that reads writes back to the same bytes.
#include <algorithm>
#include <vector>
#include "FuzzTarget.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

VELKOR_FUZZ_TARGET(d3d11_shader_container)
{
	const auto container = vlk::d3d11layer::ReadShaderContainer(data, size);
	if (!container)
	{
		return;
	}
	const std::vector<std::uint8_t> written = vlk::d3d11layer::WriteShaderContainer(*container);
	VELKOR_FUZZ_CHECK(written.size() == size);
	VELKOR_FUZZ_CHECK(std::equal(written.begin(), written.end(), data));
	for (const auto& input : container->inputs)
	{
		VELKOR_FUZZ_CHECK(input.components >= 1 && input.components <= 4);
	}
}
