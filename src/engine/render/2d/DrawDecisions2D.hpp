// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"

namespace vlk
{
	class Renderer2DCommandRecorder;
	class VertexBatch2D;

	/// How every back end draws each recorded draw of a frame, decided once at flush time from the recorded states
	/// and the batch's vertices, so that all executors draw the same commands the same way.
	class DrawDecisions2D
	{
	public:
		enum Flag : uint8
		{
			/// The additive colour is zero and the pixel shader is the standard shape or texture shader: drawn
			/// through its twin without the add, the same results without a uniform block read for every fragment
			/// (the decision's pixel shader is then the twin).
			WithoutColorAdd = 1,

			/// A standard shape under the default alpha blend with untouched alpha, every vertex of which is opaque:
			/// drawn with `OpaqueWrite` instead.
			Opaque = 2,
		};

		/// Under the default alpha blend, a fragment of alpha 1 gives its own colour and keeps the target's alpha:
		/// the same bits as writing it with blending off and alpha masked, which a software rasteriser does far more
		/// cheaply (no read of the target, no multiply per sample). Exactly 1: a float target keeps an alpha above
		/// 1 unclamped, and blending with it is not a plain write.
		static constexpr BlendState OpaqueWrite = BlendState{ BlendState::AlphaBlend }.setEnable(false).setWriteA(false);

		/// The standard shaders the decisions name, as recorder IDs, with the back end's twins without the add.
		struct ShaderIDs
		{
			int64 spriteVS = -1;

			int64 shapePS = -1;

			int64 texturePS = -1;

			int64 shapeNoAddPS = -1;

			int64 textureNoAddPS = -1;
		};

		/// How one draw is drawn: the pixel shader to bind (-1 while no command has set one) and its flags.
		struct Decision
		{
			int64 pixelShader = -1;

			uint8 flags = 0;
		};

		/// Decides every Draw and DrawNull command of the recorded frame, whose batches are in `batch`.
		void decide(const Renderer2DCommandRecorder& commands, const VertexBatch2D& batch, const ShaderIDs& shaders);

		/// The decision of Draw command `index` and of DrawNull command `index`.
		[[nodiscard]] const Decision& draw(const uint32 index) const noexcept { return m_draws[index]; }

		[[nodiscard]] const Decision& nullDraw(const uint32 index) const noexcept { return m_nullDraws[index]; }

	private:
		Array<Decision> m_draws;

		Array<Decision> m_nullDraws;

		/// The additive colour carries over from frame to frame, as a back end's uniform block does.
		Float4 m_colorAdd{ 0.0f, 0.0f, 0.0f, 0.0f };
	};
}
