// The 2D draw decisions, made once per flush by CRenderer2DBase on the engine thread and applied as they are by
// every back end's executor, so that all of them draw the same commands the same way.
#include "engine/render/2d/DrawDecisions2D.hpp"
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/2d/VertexBatch2D.hpp"

namespace vlk
{
	namespace
	{
		/// True when every vertex the indices name lies in the batch and has alpha exactly 1.
		[[nodiscard]] bool AllOpaque(const Vertex2D* vertices, const uint32 vertexCount,
			const Vertex2D::IndexType* indices, const uint32 count) noexcept
		{
			for (uint32 i = 0; i < count; ++i)
			{
				const uint32 v = indices[i];
				if ((v >= vertexCount) || (vertices[v].color.w != 1.0f))
				{
					return false;
				}
			}
			return true;
		}

		[[nodiscard]] bool IsZero(const Float4& v) noexcept
		{
			return ((v.x == 0.0f) && (v.y == 0.0f) && (v.z == 0.0f) && (v.w == 0.0f));
		}
	}

	// One walk over the recorded list that follows the state the executors will have at each draw: the colours, the
	// blend, the shaders and the batch uploaded last. A draw is opaque only under the default alpha blend with the
	// standard shape and sprite shaders, when nothing can change a fragment's alpha (multiply alpha 1, add alpha 0)
	// and every vertex its indices name has alpha exactly 1; those indices are read in the batch the draw will be
	// uploaded with, which is why the walk follows the UpdateBuffers commands and counts the indices drawn so far.
	void DrawDecisions2D::decide(
		const Renderer2DCommandRecorder& commands, const VertexBatch2D& batch, const ShaderIDs& shaders)
	{
		// Nothing to decide; the additive colour still carries over.
		if (commands.getDraws().empty() && commands.getNullDraws().empty())
		{
			m_draws.clear();
			m_nullDraws.clear();
			m_colorAdd = commands.getCurrentColorAdd();
			return;
		}
		m_draws.resize(commands.getDraws().size());
		m_nullDraws.resize(commands.getNullDraws().size());

		// The executors' start state: colour multiply 1, no shaders, the default blend, no batch uploaded yet.
		Float4 colorMul{ 1.0f, 1.0f, 1.0f, 1.0f };
		BlendState blend = BlendState::AlphaBlend;
		int64 vertexShader = -1;
		int64 pixelShader = -1;
		VertexBatch2D::Range current;
		bool uploaded = false;
		// The current batch's indices from the next draw's first on.
		uint32 indexPos = 0;

		// The recorded pixel shader, or its twin without the add while the additive colour is zero.
		const auto decideShader = [&](Decision& decision) {
			decision.pixelShader = pixelShader;
			decision.flags = 0;
			if (IsZero(m_colorAdd))
			{
				if (pixelShader == shaders.shapePS)
				{
					decision = Decision{ shaders.shapeNoAddPS, WithoutColorAdd };
				}
				else if (pixelShader == shaders.texturePS)
				{
					decision = Decision{ shaders.textureNoAddPS, WithoutColorAdd };
				}
			}
		};

		// The frame's first commands draw nothing and set each state to its list's first value: read those at once.
		const Array<Renderer2DCommand>& all = commands.getCommands();
		size_t first = 0;
		if (all.size() >= Renderer2DCommandRecorder::InitialCommandCount)
		{
			colorMul = commands.getColorMul(0);
			m_colorAdd = commands.getColorAdd(0);
			blend = commands.getBlendState(0);
			vertexShader = commands.getVS(0);
			pixelShader = commands.getPS(0);
			current = batch.batch(0);
			uploaded = (current.vertices != nullptr);
			first = Renderer2DCommandRecorder::InitialCommandCount;
		}

		for (size_t i = first; i < all.size(); ++i)
		{
			const Renderer2DCommand& command = all[i];
			const uint32 index = command.index;
			switch (command.type)
			{
			case Renderer2DCommandType::UpdateBuffers:
				current = batch.batch(index);
				uploaded = (current.vertices != nullptr);
				indexPos = 0;
				break;
			case Renderer2DCommandType::Draw:
			{
				const uint32 count = commands.getDraw(index);
				Decision& decision = m_draws[index];
				decideShader(decision);
				if (uploaded && (blend == BlendState::AlphaBlend) && (pixelShader == shaders.shapePS) &&
					(vertexShader == shaders.spriteVS) && (colorMul.w == 1.0f) && (m_colorAdd.w == 0.0f) &&
					((uint64{ indexPos } + count) <= current.indexCount) &&
					AllOpaque(current.vertices, current.vertexCount, (current.indices + indexPos), count))
				{
					decision.flags |= Opaque;
				}
				indexPos += count;
				break;
			}
			case Renderer2DCommandType::DrawNull:
				decideShader(m_nullDraws[index]);
				break;
			case Renderer2DCommandType::ColorMul:
				colorMul = commands.getColorMul(index);
				break;
			case Renderer2DCommandType::ColorAdd:
				m_colorAdd = commands.getColorAdd(index);
				break;
			case Renderer2DCommandType::BlendState:
				blend = commands.getBlendState(index);
				break;
			case Renderer2DCommandType::SetVS:
				if (const int64 id = commands.getVS(index); id != -1)
				{
					vertexShader = id;
				}
				break;
			case Renderer2DCommandType::SetPS:
				if (const int64 id = commands.getPS(index); id != -1)
				{
					pixelShader = id;
				}
				break;
			default:
				break;
			}
		}
	}
}
