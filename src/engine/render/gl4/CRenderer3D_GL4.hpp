// velkor: internal
#pragma once
#include <memory>
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/3d/CRenderer3DBase.hpp"
#include "engine/render/3d/LineBatch3D.hpp"
#include "engine/render/gl4/GL4VertexRing.hpp"

namespace vlk
{
	class CMesh_GL4;
	class CRenderer_GL4;
	class CShader_GL4;
	class CTexture_GL4;
	struct GL4Backend;

	/// The OpenGL 3D renderer: records the frame's mesh draws, lines and states, and executes them in its flush,
	/// which the renderer runs before the 2D flush, into the scene target or the selected render texture. Matrices
	/// are uploaded transposed into the std140 blocks, so the shaders' row-vector products reproduce them; the
	/// camera's y column is negated on the way, as every target holds its picture top row first.
	class CRenderer3D_GL4 : public CRenderer3DBase
	{
	public:
		/// No OpenGL.
		CRenderer3D_GL4();

		~CRenderer3D_GL4() override;

		/// The back end's components, which init() takes its siblings from; the renderer hands it over.
		void attach(const GL4Backend& backend) noexcept { m_backend = &backend; }

		/// Loads the standard shaders and the line batch; throws EngineError. The renderer, shader, texture and
		/// mesh components must be initialised.
		void init() override;

		[[nodiscard]] const LineBatch3D& getLineBatch() const noexcept { return m_lineBatch; }

		[[nodiscard]] const GL4Line3DRing& getLineRing() const noexcept { return m_lineRing; }

		// The uniform blocks' CPU copies and their buffers (tests read the buffers back).

		[[nodiscard]] const ConstantBuffer<VSPerView>& getVSPerView() const noexcept { return m_vsPerView; }

		[[nodiscard]] const ConstantBuffer<VSPerObject>& getVSPerObject() const noexcept { return m_vsPerObject; }

		[[nodiscard]] const ConstantBuffer<VSPerMaterial>& getVSPerMaterial() const noexcept { return m_vsPerMaterial; }

		[[nodiscard]] const ConstantBuffer<PSPerFrame>& getPSPerFrame() const noexcept { return m_psPerFrame; }

		[[nodiscard]] const ConstantBuffer<PSPerView>& getPSPerView() const noexcept { return m_psPerView; }

		[[nodiscard]] const ConstantBuffer<PSPerMaterial>& getPSPerMaterial() const noexcept { return m_psPerMaterial; }

	protected:
		[[nodiscard]] LineRoom requestLineRoom(uint32 vertexCount, uint32 indexCount) override;

		/// Draws nothing without a finished init.
		void executeCommands(const Renderer3DCommandRecorder& commands) override;

		void endLineBatch() override;

	private:
		template <class Shader>
		struct StandardShaders
		{
			Shader forward3d{ detail::AssetIDTag{}, 0 };

			Shader line3d{ detail::AssetIDTag{}, 0 };

			uint64 forward3dID = 0;

			uint64 line3dID = 0;
		};

		const GL4Backend* m_backend = nullptr;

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

		LineBatch3D m_lineBatch{ commandRecorder() };

		GL4Line3DRing m_lineRing;

		void uploadDirtyBuffers();
	};
}
