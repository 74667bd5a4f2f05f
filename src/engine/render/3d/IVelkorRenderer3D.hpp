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

		/// Loads the standard shaders and prepares the line batch; throws EngineError on failure.
		virtual void init() = 0;

		/// Zero; no renderer counts into it.
		[[nodiscard]] virtual const Renderer3DStat& getStat() const = 0;

		/// indexCount indices of the mesh from startIndex, with the current local transform.
		virtual void addMesh(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const MeshMaterial& material) = 0;

		/// As addMesh, with pixel texture 0 the region's texture and the mesh's UV range mapped onto the region.
		virtual void addMeshWithRegion(uint32 startIndex, uint32 indexCount, const Mesh& mesh,
			const TextureRegion& region, const MeshMaterial& material) = 0;

		/// As addMesh, with pixel texture 0 the texture; the material's hasTexture decides whether it is sampled.
		virtual void addMeshWithTexture(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Texture& texture,
			const MeshMaterial& material) = 0;

		/// One coloured segment, always drawn with the standard line shaders. Dropped when the line batch is full.
		virtual void addLine3D(const Float3& begin, const Float3& end, const Float4 (&colors)[2]) = 0;

		[[nodiscard]] virtual BlendState getBlendState() const = 0;

		[[nodiscard]] virtual RasterizerState getRasterizerState() const = 0;

		[[nodiscard]] virtual DepthStencilState getDepthStencilState() const = 0;

		/// Any nonzero stage is Pixel.
		[[nodiscard]] virtual SamplerState getSamplerState(ShaderStage stage, uint32 slot) const = 0;

		virtual void setBlendState(const BlendState& state) = 0;

		virtual void setRasterizerState(const RasterizerState& state) = 0;

		virtual void setDepthStencilState(const DepthStencilState& state) = 0;

		/// Slots 0-7.
		virtual void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) = 0;

		virtual void setScissorRect(const Rect& rect) = 0;

		[[nodiscard]] virtual Rect getScissorRect() const = 0;

		/// None is the whole scene with depth range 0-1, whatever the target.
		virtual void setViewport(const Optional<Rect>& viewport) = 0;

		[[nodiscard]] virtual Optional<Rect> getViewport() const = 0;

		virtual void setGlobalAmbientColor(const Float3& color) = 0;

		[[nodiscard]] virtual Float3 getGlobalAmbientColor() const = 0;

		/// The direction towards the light, used as given.
		virtual void setSunDirection(const Float3& direction) = 0;

		[[nodiscard]] virtual Float3 getSunDirection() const = 0;

		virtual void setSunColor(const Float3& color) = 0;

		[[nodiscard]] virtual Float3 getSunColor() const = 0;

		[[nodiscard]] virtual Optional<VertexShader> getCustomVS() const = 0;

		[[nodiscard]] virtual Optional<PixelShader> getCustomPS() const = 0;

		/// Held for the rest of the frame; none or a shader with ID 0 lets the held one go.
		virtual void setCustomVS(const Optional<VertexShader>& vs) = 0;

		virtual void setCustomPS(const Optional<PixelShader>& ps) = 0;

		/// The current view-projection matrix (row vectors).
		[[nodiscard]] virtual const Float4x4& getCameraTransform() const = 0;

		[[nodiscard]] virtual Float3 getEyePosition() const = 0;

		virtual void setCameraTransform(const Float4x4& worldToProjected, const Float3& eyePosition) = 0;

		[[nodiscard]] virtual const Float4x4& getLocalTransform() const = 0;

		virtual void setLocalTransform(const Float4x4& localToWorld) = 0;

		/// Slots 0-7; none unbinds.
		virtual void setVSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		virtual void setPSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		/// None is the scene buffer. The target's texture is first unbound from every slot that holds it.
		virtual void setRenderTarget(const Optional<RenderTexture>& rt) = 0;

		[[nodiscard]] virtual Optional<RenderTexture> getRenderTarget() const = 0;

		/// count Float4 values for the buffer at that stage and slot.
		virtual void setConstantBuffer(ShaderStage stage, uint32 slot,
			const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, uint32 count) = 0;

		/// Executes the frame's commands and starts the next frame.
		virtual void flush() = 0;
	};
}
