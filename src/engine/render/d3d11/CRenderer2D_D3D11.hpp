// velkor: internal
#pragma once
#include <memory>
#include "engine/render/2d/CRenderer2DBase.hpp"
#include "engine/render/2d/Constants2D.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/d3d11/D3D11Vertex2DBatch.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"

namespace vlk
{
	class CRenderer_D3D11;
	class CShader_D3D11;
	class CTexture_D3D11;

	/// The Direct3D 11 2D renderer: the draws are recorded with the standard shaders, and `flush` executes the
	/// recorded frame into the scene buffer or the render textures it selects, uploading each vertex batch it names
	/// into a `D3D11Vertex2DBatch`. It also draws a scene of another size into the back buffer (the full-screen
	/// triangle of the letterbox copy).
	class CRenderer2D_D3D11 : public CRenderer2DBase
	{
	public:
		/// No device work.
		CRenderer2D_D3D11();

		~CRenderer2D_D3D11() override;

		/// Loads the standard shaders, the input layout, the batch and the box-shadow texture, and gives the back
		/// buffer its scaled copy; throws EngineError. The renderer, shader and texture components must be
		/// initialised.
		void init() override;

		[[nodiscard]] const VertexBatch2D& getBatch() const noexcept { return vertexBatch(); }

		[[nodiscard]] const D3D11Vertex2DBatch& getGPUBatch() const noexcept { return m_gpuBatch; }

		/// The vertex-stage 2D block as last computed (g_transform, g_colorMul).
		[[nodiscard]] const VSConstants2D& getVSConstants() const noexcept { return m_vsConstants2D.read(); }

		[[nodiscard]] const PSConstants2D& getPSConstants() const noexcept { return m_psConstants2D.read(); }

	protected:
		void executeCommands(const Renderer2DCommandRecorder& commands) override;

	private:
		struct StandardShaders;

		CRenderer_D3D11* m_pRenderer = nullptr;

		CShader_D3D11* m_pShader = nullptr;

		CTexture_D3D11* m_pTexture = nullptr;

		std::unique_ptr<StandardShaders> m_standard;

		d3d11layer::ComPtr<d3d11layer::ID3D11InputLayout> m_inputLayout;

		ConstantBuffer<VSConstants2D> m_vsConstants2D;

		ConstantBuffer<PSConstants2D> m_psConstants2D;

		D3D11Vertex2DBatch m_gpuBatch;

		/// The recorder's initial sampler commands (bits as the recorder numbers them) whose state the slots held
		/// when the last flush ended.
		uint32 m_cleanInitialSamplers = 0;

		/// The bytes each block's buffer holds since its last upload; none before the first.
		Optional<VSConstants2D> m_uploadedVS;

		Optional<PSConstants2D> m_uploadedPS;

		void uploadConstants();

		/// The back buffer's scaled copy of the scene bound to pixel resource 0.
		void drawFullScreenTriangle(bool smooth, const LetterboxComposition& composition);
	};
}
