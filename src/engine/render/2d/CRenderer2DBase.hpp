// velkor: internal
#pragma once
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/2d/DrawDecisions2D.hpp"
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/2d/Renderer2DStat.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	/// The back-end-neutral half of a device 2D renderer: every drawing and state slot over one recorder, one
	/// tessellator and the vertex batch it writes into, and the drawing decisions of each flush. A back end
	/// supplies `init` (which sets the standard shader IDs and the box-shadow texture) and the executor walk, which
	/// uploads the batches the recorded list names and applies the decisions.
	///
	/// Drawing protocol: the builder runs first; a count of 0 records nothing at all; then the sprite vertex shader
	/// unless a custom one is set, the slot's pixel shader unless a custom one is set, pixel texture slot 0 for the
	/// textured and shadow slots, and the draw.
	class CRenderer2DBase : public IVelkorRenderer2D
	{
	public:
		/// The engine shaders a back end loads, as recorder IDs.
		struct StandardShaderIDs
		{
			int64 spriteVS = -1;
			int64 fullscreenTriangleVS = -1;
			int64 shapePS = -1;
			int64 squareDotPS = -1;
			int64 roundDotPS = -1;
			int64 texturePS = -1;
			int64 fullscreenTrianglePS = -1;
			/// The shape and texture shaders' twins without the additive colour, which the draw decisions choose.
			int64 shapeNoAddPS = -1;
			int64 textureNoAddPS = -1;
		};

		explicit CRenderer2DBase(Renderer2DCommandRecorder::ResetOrder order);

#define VLK_RENDERER2D_OVERRIDE(slot, attribute, Result, name, parameters, arguments, qualifiers) \
	attribute Result name parameters qualifiers override;
		VLK_RENDERER2D_FRAME_OPERATIONS(VLK_RENDERER2D_OVERRIDE)
#undef VLK_RENDERER2D_OVERRIDE

		[[nodiscard]] const Renderer2DCommandRecorder& getCommandRecorder() const noexcept
		{
			return m_commands;
		}

		[[nodiscard]] const ShapeTessellator2D& getTessellator() const noexcept
		{
			return m_tessellator;
		}

	protected:
		/// Walks the recorded list and issues the device calls.
		virtual void executeCommands(const Renderer2DCommandRecorder& commands) = 0;

		/// Closes the frame's vertex batch; runs after the walk.
		virtual void endBatch()
		{}

		/// The recorder, for the executor.
		[[nodiscard]] Renderer2DCommandRecorder& commandRecorder() noexcept
		{
			return m_commands;
		}

		/// The batch the builders write into: the renderer's own unless another was set.
		[[nodiscard]] const VertexBatch2D& vertexBatch() const noexcept
		{
			return *m_activeBatch;
		}

		/// Makes the builders write into `batch` (one that records into this renderer's recorder, or hands out no
		/// room); it must outlive the renderer's use of it.
		void setVertexBatch(VertexBatch2D& batch) noexcept
		{
			m_activeBatch = &batch;
			updateBuilderBatch();
		}

		/// How each draw of the frame being executed is drawn.
		[[nodiscard]] const DrawDecisions2D& drawDecisions() const noexcept
		{
			return m_decisions;
		}

		void setStandardShaders(const StandardShaderIDs& ids) noexcept
		{
			m_shaders = ids;
		}

		[[nodiscard]] const StandardShaderIDs& standardShaders() const noexcept
		{
			return m_shaders;
		}

		void setBoxShadowTexture(const Texture& texture)
		{
			m_boxShadowTexture = texture;
		}

		/// The frame's statistics, for draws a back end makes outside the command list.
		[[nodiscard]] Renderer2DStat& stat() noexcept
		{
			return m_stat;
		}

	private:
		Renderer2DCommandRecorder m_commands;

		VertexBatch2D m_batch{ m_commands };

		VertexBatch2D* m_activeBatch = &m_batch;

		/// Hands out no room: the builders write into it while the transform is not finite, so that such shapes
		/// record nothing.
		VertexBatch2D m_noRoom{ m_commands, 0 };

		ShapeTessellator2D m_tessellator{ m_batch };

		void updateBuilderBatch() noexcept;

		DrawDecisions2D m_decisions;

		/// Scratch points of rounded corners, line strings and polygon frames; keeps its capacity.
		Array<Float2> m_buffer;

		StandardShaderIDs m_shaders;

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		// Built with the component, before the engine pointer exists: no engine check.
		Texture m_boxShadowTexture{ detail::AssetIDTag{}, 0 };

		Renderer2DStat m_stat;

		void finishDraw(Vertex2D::IndexType indexCount, int64 pixelShader);

		void finishTexturedDraw(Vertex2D::IndexType indexCount, const Texture& texture);
	};
}
