// How the 2D recorder keeps its list short and its frames cheap to start. A state change only sets a bit and the
// current value; the bits become commands when a draw needs them, so a change undone before the next draw costs
// nothing. Each command holds an index into its state's value list, and a reset shrinks only the lists that grew, so
// a frame that touches few states starts again with a few copies into storage it already holds.
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include <bit>
#include <cmath>
#include "engine/render/RecordedSlotRanges.hpp"
#include "engine/render/RecordedState.hpp"

namespace vlk
{
	namespace
	{
		using Type = Renderer2DCommandType;

		constexpr uint64 Bit(const Type type) noexcept
		{
			return (uint64{ 1 } << static_cast<uint32>(type));
		}

		float MaxScaling(const Mat3x2& m) noexcept
		{
			const float x = (m._11 + m._21);
			const float y = (m._12 + m._22);
			return (std::sqrt((x * x) + (y * y)) / 1.4142135f);
		}

		// M = L x C: the local transform is applied first.
		Mat3x2 Combine(const Mat3x2& L, const Mat3x2& C) noexcept
		{
			return { (L._11 * C._11 + L._12 * C._21), (L._11 * C._12 + L._12 * C._22), (L._21 * C._11 + L._22 * C._21),
				(L._21 * C._12 + L._22 * C._22), (L._31 * C._11 + L._32 * C._21 + C._31),
				(L._31 * C._12 + L._32 * C._22 + C._32) };
		}

		/// The frame's first commands, the same every frame: built once per order instead of appended one by one.
		Array<Renderer2DCommand> MakeInitialCommands(const Renderer2DCommandRecorder::ResetOrder order)
		{
			Array<Renderer2DCommand> commands;
			commands.push_back(Renderer2DCommand{ Renderer2DCommandType::SetBuffers, 0 });
			commands.push_back(Renderer2DCommand{ Renderer2DCommandType::UpdateBuffers, 0 });
			if (order == Renderer2DCommandRecorder::ResetOrder::OpenGL)
			{
				commands.push_back(Renderer2DCommand{ Renderer2DCommandType::BlendState, 0 });
				commands.push_back(Renderer2DCommand{ Renderer2DCommandType::ColorMul, 0 });
				commands.push_back(Renderer2DCommand{ Renderer2DCommandType::ColorAdd, 0 });
			}
			else
			{
				commands.push_back(Renderer2DCommand{ Renderer2DCommandType::ColorMul, 0 });
				commands.push_back(Renderer2DCommand{ Renderer2DCommandType::ColorAdd, 0 });
				commands.push_back(Renderer2DCommand{ Renderer2DCommandType::BlendState, 0 });
			}
			commands.push_back(Renderer2DCommand{ Renderer2DCommandType::RasterizerState, 0 });
			for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
			{
				commands.push_back(Renderer2DCommand{ VSSamplerCommand(slot), 0 });
			}
			for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
			{
				commands.push_back(Renderer2DCommand{ PSSamplerCommand(slot), 0 });
			}
			for (uint32 type = static_cast<uint32>(Type::ScissorRect); type <= static_cast<uint32>(Type::Transform);
				 ++type)
			{
				commands.push_back(Renderer2DCommand{ Type(type), 0 });
			}
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				commands.push_back(Renderer2DCommand{ VSTextureCommand(slot), 0 });
			}
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				commands.push_back(Renderer2DCommand{ PSTextureCommand(slot), 0 });
			}
			return commands;
		}

		const Array<Renderer2DCommand>& InitialCommands(const Renderer2DCommandRecorder::ResetOrder order)
		{
			static const Array<Renderer2DCommand> direct3D11 =
				MakeInitialCommands(Renderer2DCommandRecorder::ResetOrder::Direct3D11);
			static const Array<Renderer2DCommand> openGL =
				MakeInitialCommands(Renderer2DCommandRecorder::ResetOrder::OpenGL);
			return ((order == Renderer2DCommandRecorder::ResetOrder::OpenGL) ? openGL : direct3D11);
		}
	}

	Renderer2DCommandRecorder::Renderer2DCommandRecorder(const ResetOrder order)
		: m_order{ order }
	{
		m_current.vsTextures.fill(-1);
		m_current.psTextures.fill(-1);

		// Each list starts with its initial value; the reset then records the commands that establish them.
		m_colorMuls = { m_current.colorMul };
		m_colorAdds = { m_current.colorAdd };
		m_blendStates = { m_current.blendState };
		m_rasterizerStates = { m_current.rasterizerState };
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
		{
			m_vsSamplerStates[slot] = { m_current.vsSamplerStates[slot] };
			m_psSamplerStates[slot] = { m_current.psSamplerStates[slot] };
		}
		m_scissorRects = { m_current.scissorRect };
		m_viewports = { m_current.viewport };
		m_sdfParams = { m_current.sdfParams };
		m_internalConstants = { m_current.internalConstant };
		m_renderTargets = { m_current.rt };
		m_vsList = { -1 };
		m_psList = { -1 };
		m_transforms = { m_current.combinedTransform };
		for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
		{
			m_vsTextureLists[slot] = { -1 };
			m_psTextureLists[slot] = { -1 };
		}

		reset();
	}

	void Renderer2DCommandRecorder::appendCommand(const Renderer2DCommandType type, const size_t index)
	{
		m_commands.push_back(Renderer2DCommand{ type, static_cast<uint32>(index) });
	}

	void Renderer2DCommandRecorder::flushDraw()
	{
		if (m_pendingIndexCount)
		{
			appendCommand(Renderer2DCommandType::Draw, m_draws.size());
			m_draws.push_back(m_pendingIndexCount);
			m_pendingIndexCount = 0;
		}
	}

	// The pending draw goes out before the state changes, since it was recorded under the old values; the changes
	// then follow in the order of their type numbers (the lowest set bit first), which fixes the order every
	// executor sees whatever order the setters were called in. Each appends the current value to its list.
	void Renderer2DCommandRecorder::flush()
	{
		flushDraw();

		// The set bits in ascending order are the type order of the list.
		uint64 changes = m_changes;
		while (changes)
		{
			const uint32 type = static_cast<uint32>(std::countr_zero(changes));
			changes &= (changes - 1);

			const auto append = [&](auto& list, const auto& value) {
				appendCommand(Renderer2DCommandType(type), list.size());
				list.push_back(value);
				m_grownLists |= (uint64{ 1 } << type);
			};

			switch (Type(type))
			{
			case Type::SetBuffers:
				appendCommand(Type::SetBuffers, 0);
				break;
			case Type::ColorMul:
				append(m_colorMuls, m_current.colorMul);
				break;
			case Type::ColorAdd:
				append(m_colorAdds, m_current.colorAdd);
				break;
			case Type::BlendState:
				append(m_blendStates, m_current.blendState);
				break;
			case Type::RasterizerState:
				append(m_rasterizerStates, m_current.rasterizerState);
				break;
			case Type::ScissorRect:
				append(m_scissorRects, m_current.scissorRect);
				break;
			case Type::Viewport:
				append(m_viewports, m_current.viewport);
				break;
			case Type::SDFParams:
				append(m_sdfParams, m_current.sdfParams);
				break;
			case Type::InternalPSConstant:
				append(m_internalConstants, m_current.internalConstant);
				break;
			case Type::SetRT:
				append(m_renderTargets, m_current.rt);
				break;
			case Type::SetVS:
				append(m_vsList, m_current.vs);
				break;
			case Type::SetPS:
				append(m_psList, m_current.ps);
				break;
			case Type::Transform:
				append(m_transforms, m_current.combinedTransform);
				break;
			case Type::SetConstantBuffer:
				// The record is already in its list.
				appendCommand(Type::SetConstantBuffer, (m_constantBuffers.size() - 1));
				break;
			default:
				detail::AppendSlotState(type, append,
					detail::SlotRange{ Type::VSSampler0, m_vsSamplerStates, m_current.vsSamplerStates },
					detail::SlotRange{ Type::PSSampler0, m_psSamplerStates, m_current.psSamplerStates },
					detail::SlotRange{ Type::VSTexture0, m_vsTextureLists, m_current.vsTextures },
					detail::SlotRange{ Type::PSTexture0, m_psTextureLists, m_current.psTextures });
				break;
			}
		}

		m_changes = 0;
	}

	void Renderer2DCommandRecorder::reset()
	{
		// Only a state that grew a list this frame, or has a change pending, differs from what the last reset left:
		// the others are not touched.
		uint64 touched = (m_grownLists | m_changes);
		m_grownLists = 0;
		m_draws.clear();
		m_nullDraws.clear();
		m_changes = 0;
		m_pendingIndexCount = 0;
		while (touched)
		{
			const uint32 type = static_cast<uint32>(std::countr_zero(touched));
			touched &= (touched - 1);
			restoreState(type);
		}

		m_constantBuffers.clear();
		m_constantData.clear();

		m_keptVS.clear();
		m_keptPS.clear();
		m_keptTextures.clear();

		// Copied over the old commands in one block, into the storage already held.
		const Array<Renderer2DCommand>& initial = InitialCommands(m_order);
		m_commands.assign(initial.begin(), initial.end());
	}

	void Renderer2DCommandRecorder::restoreState(const uint32 type)
	{
		// Persistent states keep their last recorded value, per-frame ones (shaders, textures) go back to none.
		const auto keepLast = [](auto& list, auto& current) {
			detail::ShrinkToLast(list);
			current = list.front();
		};
		const auto none = [](Array<int64>& list, int64& current) {
			detail::ResetTo(list, int64{ -1 });
			current = -1;
		};
		uint32 slot = 0;
		switch (Type(type))
		{
		case Type::ColorMul:
			keepLast(m_colorMuls, m_current.colorMul);
			break;
		case Type::ColorAdd:
			keepLast(m_colorAdds, m_current.colorAdd);
			break;
		case Type::BlendState:
			keepLast(m_blendStates, m_current.blendState);
			break;
		case Type::RasterizerState:
			keepLast(m_rasterizerStates, m_current.rasterizerState);
			break;
		case Type::ScissorRect:
			keepLast(m_scissorRects, m_current.scissorRect);
			break;
		case Type::Viewport:
			keepLast(m_viewports, m_current.viewport);
			break;
		case Type::SDFParams:
			keepLast(m_sdfParams, m_current.sdfParams);
			break;
		case Type::InternalPSConstant:
			keepLast(m_internalConstants, m_current.internalConstant);
			break;
		case Type::SetRT:
			keepLast(m_renderTargets, m_current.rt);
			break;
		case Type::Transform:
			keepLast(m_transforms, m_current.combinedTransform);
			break;
		case Type::SetVS:
			none(m_vsList, m_current.vs);
			break;
		case Type::SetPS:
			none(m_psList, m_current.ps);
			break;
		default:
			if (detail::SlotOf(type, Type::VSSampler0, SamplerSlotCount, slot))
			{
				keepLast(m_vsSamplerStates[slot], m_current.vsSamplerStates[slot]);
			}
			else if (detail::SlotOf(type, Type::PSSampler0, SamplerSlotCount, slot))
			{
				keepLast(m_psSamplerStates[slot], m_current.psSamplerStates[slot]);
			}
			else if (detail::SlotOf(type, Type::VSTexture0, TextureSlotCount, slot))
			{
				none(m_vsTextureLists[slot], m_current.vsTextures[slot]);
			}
			else if (detail::SlotOf(type, Type::PSTexture0, TextureSlotCount, slot))
			{
				none(m_psTextureLists[slot], m_current.psTextures[slot]);
			}
			// Draws, buffers and constant buffers keep no state.
			break;
		}
	}

	void Renderer2DCommandRecorder::pushNullVertices(const uint32 vertexCount)
	{
		// The pending draw goes first too, so that the shapes before the null draw keep their order.
		if ((m_changes & ~uint64{ 1 }) || m_pendingIndexCount)
		{
			flush();
		}

		appendCommand(Renderer2DCommandType::DrawNull, m_nullDraws.size());
		m_nullDraws.push_back(vertexCount);
	}

	void Renderer2DCommandRecorder::beginBatch(const uint32 n)
	{
		flush();
		appendCommand(Renderer2DCommandType::UpdateBuffers, n);
	}

	void Renderer2DCommandRecorder::setColorMul(const Float4& color)
	{
		setState(Renderer2DCommandType::ColorMul, m_current.colorMul, m_colorMuls, color);
	}

	void Renderer2DCommandRecorder::setColorAdd(const Float4& color)
	{
		setState(Renderer2DCommandType::ColorAdd, m_current.colorAdd, m_colorAdds, color);
	}

	void Renderer2DCommandRecorder::setBlendState(const BlendState& state)
	{
		setState(Renderer2DCommandType::BlendState, m_current.blendState, m_blendStates, state);
	}

	void Renderer2DCommandRecorder::setRasterizerState(const RasterizerState& state)
	{
		setState(Renderer2DCommandType::RasterizerState, m_current.rasterizerState, m_rasterizerStates, state);
	}

	void Renderer2DCommandRecorder::setVSSamplerState(const uint32 slot, const SamplerState& state)
	{
		setState(VSSamplerCommand(slot), m_current.vsSamplerStates[slot], m_vsSamplerStates[slot], state);
	}

	void Renderer2DCommandRecorder::setPSSamplerState(const uint32 slot, const SamplerState& state)
	{
		setState(PSSamplerCommand(slot), m_current.psSamplerStates[slot], m_psSamplerStates[slot], state);
	}

	void Renderer2DCommandRecorder::setScissorRect(const Rect& rect)
	{
		setState(Renderer2DCommandType::ScissorRect, m_current.scissorRect, m_scissorRects, rect);
	}

	void Renderer2DCommandRecorder::setViewport(const Optional<Rect>& viewport)
	{
		setState(Renderer2DCommandType::Viewport, m_current.viewport, m_viewports, viewport);
	}

	void Renderer2DCommandRecorder::setSDFParameters(const SDFParameters& params)
	{
		setState(Renderer2DCommandType::SDFParams, m_current.sdfParams, m_sdfParams, params);
	}

	void Renderer2DCommandRecorder::setInternalPSConstant(const Float4& value)
	{
		setState(Renderer2DCommandType::InternalPSConstant, m_current.internalConstant, m_internalConstants, value);
	}

	void Renderer2DCommandRecorder::setRenderTarget(const Optional<RenderTexture>& rt)
	{
		setState(Renderer2DCommandType::SetRT, m_current.rt, m_renderTargets, rt);
	}

	void Renderer2DCommandRecorder::setCustomVS(const VertexShader& vs)
	{
		if (setState(Renderer2DCommandType::SetVS, m_current.vs, m_vsList, static_cast<int64>(vs.id())))
		{
			detail::KeepAlive(m_keptVS, vs);
		}
	}

	void Renderer2DCommandRecorder::setCustomPS(const PixelShader& ps)
	{
		if (setState(Renderer2DCommandType::SetPS, m_current.ps, m_psList, static_cast<int64>(ps.id())))
		{
			detail::KeepAlive(m_keptPS, ps);
		}
	}

	// The transform command carries the product of the local and the camera matrices, the one the vertex shader
	// needs; its scale (the length of the image of the unit diagonal, over the square root of 2) tells the
	// tessellator how finely to cut curves. The elision compares what was set: with no change pending, the matrix set
	// against the current one; with one pending, the new product against the last recorded one, so that a push and
	// its pop before a draw record nothing.
	void Renderer2DCommandRecorder::setTransform(const Mat3x2& local, const Mat3x2& camera, const bool localChanged)
	{
		const Mat3x2 combined = Combine(local, camera);
		const float maxScaling = MaxScaling(combined);
		const uint64 bit = Bit(Renderer2DCommandType::Transform);

		const auto store = [&]() {
			m_current.localTransform = local;
			m_current.cameraTransform = camera;
			m_current.combinedTransform = combined;
			m_current.maxScaling = maxScaling;
		};

		if (m_changes & bit)
		{
			store();

			if (combined == m_transforms.back())
			{
				m_changes &= ~bit;
			}

			return;
		}

		if (localChanged ? (local == m_current.localTransform) : (camera == m_current.cameraTransform))
		{
			return;
		}

		store();
		m_changes |= bit;
	}

	void Renderer2DCommandRecorder::setLocalTransform(const Mat3x2& matrix)
	{
		setTransform(matrix, m_current.cameraTransform, true);
	}

	void Renderer2DCommandRecorder::setCameraTransform(const Mat3x2& matrix)
	{
		setTransform(m_current.localTransform, matrix, false);
	}

	void Renderer2DCommandRecorder::setConstantBuffer(const ShaderStage stage, const uint32 slot,
		const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, const uint32 count)
	{
		flush();

		const uint32 offset = static_cast<uint32>(m_constantData.size());
		m_constantData.insert(m_constantData.end(), data, (data + count));
		m_constantBuffers.push_back(
			Renderer2DConstantBufferCommand{ static_cast<uint32>(stage), slot, offset, count, buffer });
		m_changes |= Bit(Renderer2DCommandType::SetConstantBuffer);
	}

	void Renderer2DCommandRecorder::setVSTexture(const uint32 slot, const Texture& texture)
	{
		if (setState(VSTextureCommand(slot), m_current.vsTextures[slot], m_vsTextureLists[slot],
				static_cast<int64>(texture.id())))
		{
			detail::KeepAlive(m_keptTextures, texture);
		}
	}

	void Renderer2DCommandRecorder::keepTexture(const Texture& texture)
	{
		detail::KeepAlive(m_keptTextures, texture);
	}

	void Renderer2DCommandRecorder::resetVSTexture(const uint32 slot)
	{
		setState(VSTextureCommand(slot), m_current.vsTextures[slot], m_vsTextureLists[slot], int64{ -1 });
	}

	void Renderer2DCommandRecorder::resetPSTexture(const uint32 slot)
	{
		setState(PSTextureCommand(slot), m_current.psTextures[slot], m_psTextureLists[slot], int64{ -1 });
	}
}
