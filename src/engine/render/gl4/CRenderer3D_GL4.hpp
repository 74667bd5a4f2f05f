// velkor: internal
#pragma once
#include <memory>
#include "engine/core/Optional.hpp"
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "engine/render/3d/Renderer3DStat.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/3d/LineBatch3D.hpp"
#include "engine/render/gl4/GL4VertexRing.hpp"

namespace vlk
{
	class CMesh_GL4;
	class CRenderer_GL4;
	class CShader_GL4;
	class CTexture_GL4;

	/// The OpenGL 3D renderer: records the frame's mesh draws, lines and states, and executes them in its flush,
	/// which the renderer runs before the 2D flush, into the scene target or the selected render texture. Matrices
	/// are uploaded transposed into the std140 blocks, so the shaders' row-vector products reproduce them; the
	/// camera's y column is negated on the way, as every target holds its picture top row first.
	class CRenderer3D_GL4 : public IVelkorRenderer3D
	{
	public:
		/// No OpenGL.
		CRenderer3D_GL4();

		~CRenderer3D_GL4() override;

		/// Loads the standard shaders and the line batch; throws EngineError. The renderer, shader, texture and
		/// mesh components must be initialised.
		void init() override;

		[[nodiscard]] const Renderer3DStat& getStat() const override { return m_stat; }

		void addMesh(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const MeshMaterial& material) override;

		void addMeshWithRegion(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const TextureRegion& region,
			const MeshMaterial& material) override;

		void addMeshWithTexture(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Texture& texture,
			const MeshMaterial& material) override;

		void addLine3D(const Float3& begin, const Float3& end, const Float4 (&colors)[2]) override;

		[[nodiscard]] BlendState getBlendState() const override;

		[[nodiscard]] RasterizerState getRasterizerState() const override;

		[[nodiscard]] DepthStencilState getDepthStencilState() const override;

		/// A slot past 7 answers with the 3D default.
		[[nodiscard]] SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;

		void setBlendState(const BlendState& state) override;

		void setRasterizerState(const RasterizerState& state) override;

		void setDepthStencilState(const DepthStencilState& state) override;

		/// A slot past 7 is ignored.
		void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;

		void setScissorRect(const Rect& rect) override;

		[[nodiscard]] Rect getScissorRect() const override;

		void setViewport(const Optional<Rect>& viewport) override;

		[[nodiscard]] Optional<Rect> getViewport() const override;

		void setGlobalAmbientColor(const Float3& color) override;

		[[nodiscard]] Float3 getGlobalAmbientColor() const override;

		void setSunDirection(const Float3& direction) override;

		[[nodiscard]] Float3 getSunDirection() const override;

		void setSunColor(const Float3& color) override;

		[[nodiscard]] Float3 getSunColor() const override;

		[[nodiscard]] Optional<VertexShader> getCustomVS() const override;

		[[nodiscard]] Optional<PixelShader> getCustomPS() const override;

		void setCustomVS(const Optional<VertexShader>& vs) override;

		void setCustomPS(const Optional<PixelShader>& ps) override;

		[[nodiscard]] const Float4x4& getCameraTransform() const override;

		[[nodiscard]] Float3 getEyePosition() const override;

		void setCameraTransform(const Float4x4& worldToProjected, const Float3& eyePosition) override;

		[[nodiscard]] const Float4x4& getLocalTransform() const override;

		void setLocalTransform(const Float4x4& localToWorld) override;

		/// A slot past 7 is ignored.
		void setVSTexture(uint32 slot, const Optional<Texture>& texture) override;

		void setPSTexture(uint32 slot, const Optional<Texture>& texture) override;

		void setRenderTarget(const Optional<RenderTexture>& rt) override;

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override;

		void setConstantBuffer(ShaderStage stage, uint32 slot, const std::shared_ptr<IConstantBufferDetail>& buffer,
			const Float4* data, uint32 count) override;

		/// Executes the frame (nothing at all, not one OpenGL call, when it holds no draw), then resets the line
		/// batch, the recorder and the custom shaders, however the execution ends.
		void flush() override;

		[[nodiscard]] const Renderer3DCommandRecorder& getCommandRecorder() const noexcept { return m_commandManager; }

		[[nodiscard]] const LineBatch3D& getLineBatch() const noexcept { return m_lineBatch; }

		[[nodiscard]] const GL4Line3DRing& getLineRing() const noexcept { return m_lineRing; }

		// The uniform blocks' CPU copies and their buffers (tests read the buffers back).

		[[nodiscard]] const ConstantBuffer<VSPerView>& getVSPerView() const noexcept { return m_vsPerView; }

		[[nodiscard]] const ConstantBuffer<VSPerObject>& getVSPerObject() const noexcept { return m_vsPerObject; }

		[[nodiscard]] const ConstantBuffer<VSPerMaterial>& getVSPerMaterial() const noexcept { return m_vsPerMaterial; }

		[[nodiscard]] const ConstantBuffer<PSPerFrame>& getPSPerFrame() const noexcept { return m_psPerFrame; }

		[[nodiscard]] const ConstantBuffer<PSPerView>& getPSPerView() const noexcept { return m_psPerView; }

		[[nodiscard]] const ConstantBuffer<PSPerMaterial>& getPSPerMaterial() const noexcept { return m_psPerMaterial; }

	private:
		template <class Shader>
		struct StandardShaders
		{
			Shader forward3d{ detail::AssetIDTag{}, 0 };

			Shader line3d{ detail::AssetIDTag{}, 0 };

			uint64 forward3dID = 0;

			uint64 line3dID = 0;
		};

		CRenderer_GL4* m_pRenderer = nullptr;

		CShader_GL4* m_pShader = nullptr;

		CTexture_GL4* m_pTexture = nullptr;

		CMesh_GL4* m_pMesh = nullptr;

		std::unique_ptr<StandardShaders<VertexShader>> m_standardVS;

		std::unique_ptr<StandardShaders<PixelShader>> m_standardPS;

		ConstantBuffer<VSPerView> m_vsPerView;

		ConstantBuffer<VSPerObject> m_vsPerObject;

		ConstantBuffer<VSPerMaterial> m_vsPerMaterial;

		ConstantBuffer<PSPerFrame> m_psPerFrame;

		ConstantBuffer<PSPerView> m_psPerView;

		ConstantBuffer<PSPerMaterial> m_psPerMaterial;

		Renderer3DCommandRecorder m_commandManager{ Renderer3DCommandRecorder::Order::OpenGL };

		LineBatch3D m_lineBatch{ m_commandManager };

		GL4Line3DRing m_lineRing;

		Optional<VertexShader> m_currentCustomVS;

		Optional<PixelShader> m_currentCustomPS;

		Renderer3DStat m_stat;

		/// Steps 1-2 and 6 of a mesh draw: shaders, layout, mesh and UV transform, then the draw itself.
		void beginMeshDraw(const Mesh& mesh, const Float4& uvTransform);

		/// Slots past 7 are ignored.
		void setTexture(ShaderStage stage, uint32 slot, const Optional<Texture>& texture);

		void executeCommands();

		void uploadDirtyBuffers();
	};
}
