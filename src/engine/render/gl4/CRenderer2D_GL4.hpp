// velkor: internal
#pragma once
#include <memory>
#include "engine/render/2d/CRenderer2DBase.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/2d/Constants2D.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/gl4/GL4VertexRing.hpp"

namespace vlk
{
	class CRenderer_GL4;
	class CShader_GL4;
	class CTexture_GL4;
	struct GL4Backend;

	/// The OpenGL 2D renderer: the draws are recorded with the standard shaders, and `flush` executes the recorded
	/// frame into the scene target or the render textures it selects, uploading each vertex batch it names into a
	/// `GL4Vertex2DRing`. It also draws the scene into the window (`drawFullScreenTriangle`).
	class CRenderer2D_GL4 : public CRenderer2DBase
	{
	public:
		/// No OpenGL.
		CRenderer2D_GL4();

		~CRenderer2D_GL4() override;

		/// The back end's components, which init() takes its siblings from; the renderer hands it over.
		void attach(const GL4Backend& backend) noexcept { m_backend = &backend; }

		/// Loads the standard shaders, the batch, the box-shadow texture and the empty vertex array; throws
		/// EngineError. The renderer, shader and texture components must be initialised.
		void init() override;

		/// Draws the texture bound to unit 0 over the window's scene rectangle: linear filtering for
		/// `TextureFilter::Linear`, nearest otherwise.
		void drawFullScreenTriangle(TextureFilter filter);

		/// The states the scene's composition into the window leaves: the filter's clamped sampler on unit 0, no
		/// blending, solid without culling. A resolve straight into the window applies them as well, so that
		/// every frame ends in the same states.
		void applyCompositionStates(TextureFilter filter);

		/// Counts the scene's composition into the window: one draw of one triangle, however it was done.
		void countSceneComposition() noexcept;

		[[nodiscard]] const VertexBatch2D& getBatch() const noexcept { return vertexBatch(); }

		[[nodiscard]] const GL4Vertex2DRing& getRing() const noexcept { return m_ring; }

		/// The vertex-stage 2D block as last computed (g_transform, g_colorMul).
		[[nodiscard]] const VSConstants2D& getVSConstants() const noexcept { return m_vsConstants2D.read(); }

		[[nodiscard]] const PSConstants2D& getPSConstants() const noexcept { return m_psConstants2D.read(); }

	protected:
		void executeCommands(const Renderer2DCommandRecorder& commands) override;

	private:
		struct StandardVS
		{
			VertexShader sprite{ detail::AssetIDTag{}, 0 };
			VertexShader fullscreenTriangle{ detail::AssetIDTag{}, 0 };
			uint64 spriteID = 0;
		};

		struct StandardPS
		{
			PixelShader shape{ detail::AssetIDTag{}, 0 };
			PixelShader squareDot{ detail::AssetIDTag{}, 0 };
			PixelShader roundDot{ detail::AssetIDTag{}, 0 };
			PixelShader texture{ detail::AssetIDTag{}, 0 };
			PixelShader fullscreenTriangle{ detail::AssetIDTag{}, 0 };
			/// `shape` and `texture` without the additive colour, used while it is zero.
			PixelShader shapeNoAdd{ detail::AssetIDTag{}, 0 };
			PixelShader textureNoAdd{ detail::AssetIDTag{}, 0 };
			uint64 shapeID = 0;
			uint64 squareDotID = 0;
			uint64 roundDotID = 0;
			uint64 textureID = 0;
		};

		const GL4Backend* m_backend = nullptr;

		CRenderer_GL4* m_pRenderer = nullptr;

		CShader_GL4* m_pShader = nullptr;

		CTexture_GL4* m_pTexture = nullptr;

		std::unique_ptr<StandardVS> m_standardVS;

		std::unique_ptr<StandardPS> m_standardPS;

		ConstantBuffer<VSConstants2D> m_vsConstants2D;

		ConstantBuffer<PSConstants2D> m_psConstants2D;

		GL4Vertex2DRing m_ring;

		/// The recorder's initial slot commands (bits as the recorder numbers them) whose value the units held when
		/// the last flush ended.
		uint32 m_cleanInitialSlots = 0;

		uint32 m_emptyVertexArray = 0;

		void uploadConstants();
	};
}
