// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/DepthStencilState.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/3d/Renderer3DOperations.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"

namespace vlk
{
	class IConstantBufferDetail;
	class Mesh;
	class PixelShader;
	class RenderTexture;
	class Texture;
	class VertexShader;
	struct Float4x4;
	struct MeshMaterial;
	struct Renderer3DStat;
	struct TextureRegion;

	/// 3D renderer component (engine slot 11): records one frame of mesh draws, 3D lines, camera, lights and render
	/// states; the renderer's flush executes them before the 2D of the same frame, so 2D lies on top. Every state
	/// but the UV transform, the shaders, the mesh and the textures carries over into the next frame; custom shaders
	/// last one frame. A mesh or texture with ID 0 draws as the null object of its kind.
	class IVelkorRenderer3D : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Renderer3D;

		// The operations, in slot order (see Renderer3DOperations.hpp for each one's contract).
#define VLK_RENDERER3D_DECLARE(slot, attribute, Result, name, parameters, arguments, qualifiers) \
	attribute virtual Result name parameters qualifiers = 0;
		VLK_RENDERER3D_OPERATIONS(VLK_RENDERER3D_DECLARE)
#undef VLK_RENDERER3D_DECLARE
	};
}
