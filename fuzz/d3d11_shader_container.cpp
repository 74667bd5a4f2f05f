// replay-area: d3d11layer
// The compiled-shader containers that the Direct3D 11 layer takes as shader bytecode. The format has one way to
// write each container, so a container of this version that reads writes back to the same bytes; one of the form
// before pairs (version 2) writes as this version, which reads back to the same container.
#include <algorithm>
#include <vector>
#include "FuzzTarget.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

VELKOR_FUZZ_TARGET(d3d11_shader_container)
{
	using vlk::d3d11layer::ShaderContainer;
	const auto container = vlk::d3d11layer::ReadShaderContainer(data, size);
	if (!container)
	{
		return;
	}
	const std::vector<std::uint8_t> written = vlk::d3d11layer::WriteShaderContainer(*container);
	// The version follows the 8 bytes of magic; a container that reads has all of it.
	if (data[8] == ShaderContainer::Version)
	{
		VELKOR_FUZZ_CHECK(written.size() == size);
		VELKOR_FUZZ_CHECK(std::equal(written.begin(), written.end(), data));
	}
	else
	{
		VELKOR_FUZZ_CHECK(data[8] == ShaderContainer::OldestVersion);
		const auto again = vlk::d3d11layer::ReadShaderContainer(written.data(), written.size());
		VELKOR_FUZZ_CHECK(again.has_value());
		VELKOR_FUZZ_CHECK(vlk::d3d11layer::WriteShaderContainer(*again) == written);
	}
	for (const auto& resource : container->resources)
	{
		VELKOR_FUZZ_CHECK(resource.slot < 8);
		VELKOR_FUZZ_CHECK(resource.sampler < 8 || resource.sampler == vlk::d3d11layer::NoSampler);
		VELKOR_FUZZ_CHECK(resource.unit < vlk::d3d11layer::UnitsPerStage);
		// Names may share a unit; two pairs never do.
		for (const auto& other : container->resources)
		{
			VELKOR_FUZZ_CHECK(other.unit != resource.unit
				|| (other.slot == resource.slot && other.sampler == resource.sampler));
		}
	}
	for (const auto& input : container->inputs)
	{
		VELKOR_FUZZ_CHECK(input.components >= 1 && input.components <= 4);
	}
}
