// How the 3D recorder turns setter calls into a short list. A change marks its type's dirty bit and sets the current
// value; a draw first flushes the marked types, each appending its current value to its list. Consecutive line
// segments grow one open line draw. A reset keeps each persistent state's last value, puts the shaders, textures and
// mesh back to none and records the same first block, or does nothing at all when the frame recorded nothing, so an
// idle 3D renderer costs a few compares a frame.
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "engine/render/RecordedSlotRanges.hpp"
#include "engine/render/RecordedState.hpp"

namespace vlk
{
	namespace
	{
		using Kind = Renderer3DCommandKind;

		// The shift runs on a 64-bit one because types go up to 53: Bit(33) is 0x200000000, which
		// a 32-bit shift could not produce. A new command type must stay below 64 to keep a bit in
		// `m_dirty`.
		[[nodiscard]] constexpr uint64 Bit(const uint32 type) noexcept
		{
			return (uint64{ 1 } << type);
		}

		[[nodiscard]] constexpr uint64 Bit(const Kind type) noexcept
		{
			return Bit(static_cast<uint32>(type));
		}

		/// Bit 2 marks "a mesh draw was just recorded"; bits 0, 1 and 3 are never set.
		constexpr uint64 DrawMeshBit = Bit(Kind::DrawMesh);

		template <std::size_t N>
		struct TypeOrder
		{
			// One byte per entry is enough, as the highest type is 53. Entries that MakeOrder does
			// not fill stay 0, the Null type.
			std::array<uint8, N> types{};
		};

		/// The state types from 4 to 53 in the variant's order. `withConstantBuffer` false leaves out type 33.
		///
		/// A flush emits the dirty states in this fixed order, not in the order they were set, so that a frame
		/// records the same list however its setters were ordered. The orders are tables built at compile time, one
		/// for the flush and one for the reset per back end, and a flush walks its table once.
		template <std::size_t N>
		[[nodiscard]] constexpr TypeOrder<N> MakeOrder(
			const bool renderTargetFirst, const bool constantBufferAfterCamera, const bool withConstantBuffer)
		{
			TypeOrder<N> order;
			std::size_t n = 0;
			// `N` has to equal the number of add calls. One too many writes past the array, which
			// the compiler rejects while evaluating the constexpr tables; one too few leaves a
			// trailing 0, and a reset would then record a Null command.
			const auto add = [&](const uint32 type) { order.types[n++] = static_cast<uint8>(type); };
			// Types 4 to 24 are 21 entries: three fixed-function states, sixteen sampler slots,
			// the scissor rect and the viewport. With the pair 25 and 26, the eight types from 27
			// to 33 plus 33 itself counted once, and the twenty from 34 to 53, the total is 50, or
			// 49 without the constant buffer.
			for (uint32 type = 4; type <= 24; ++type)
			{
				add(type);
			}
			// Only the relative order of RenderTarget (25) and InputLayout (26) depends on this
			// flag; both are in the table either way.
			if (renderTargetFirst)
			{
				add(25);
				add(26);
			}
			else
			{
				add(26);
				add(25);
			}
			add(27);
			add(28);
			add(29);
			// Type 33 is added here or after type 32, never twice, since the two conditions
			// exclude each other. Without a constant buffer neither branch runs.
			if (withConstantBuffer && constantBufferAfterCamera)
			{
				add(33);
			}
			add(30);
			add(31);
			add(32);
			if (withConstantBuffer && !constantBufferAfterCamera)
			{
				add(33);
			}
			for (uint32 type = 34; type <= 53; ++type)
			{
				add(type);
			}
			return order;
		}

		constexpr auto FlushOrderD3D11 = MakeOrder<50>(false, false, true);
		constexpr auto FlushOrderGL = MakeOrder<50>(false, true, true);
		// The reset tables omit ConstantBuffer because the reset empties `m_constantBuffers`: a
		// command with index 0 would name a record that does not exist. The other types have an
		// element 0 by then.
		constexpr auto ResetOrderD3D11 = MakeOrder<49>(false, false, false);
		constexpr auto ResetOrderGL = MakeOrder<49>(true, false, false);
	}

	Renderer3DCommandRecorder::Renderer3DCommandRecorder(const Order order)
		: m_order{ order }
	{
		// These fills must come before the lists are seeded below, because the sampler lists copy
		// their first element from `m_current`.
		m_current.vsSamplerStates.fill(SamplerState::RepeatAniso);
		m_current.psSamplerStates.fill(SamplerState::RepeatAniso);
		m_current.vsTextures.fill(None);
		m_current.psTextures.fill(None);

		// Each list starts with its initial value; the reset then records the commands that establish them.
		m_blendStates = { m_current.blendState };
		// Persistent states need this seed, since the reset reads front() of their lists. The
		// shader, texture, mesh and UV transform lists are not seeded here because the reset
		// itself gives them their default.
		m_rasterizerStates = { m_current.rasterizerState };
		m_depthStencilStates = { m_current.depthStencilState };
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
		{
			m_vsSamplerStates[slot] = { m_current.vsSamplerStates[slot] };
			m_psSamplerStates[slot] = { m_current.psSamplerStates[slot] };
		}
		m_scissorRects = { m_current.scissorRect };
		m_viewports = { m_current.viewport };
		m_renderTargets = { m_current.rt };
		m_inputLayouts = { m_current.inputLayout };
		m_cameraTransforms = { m_current.cameraTransform };
		m_eyePositions = { m_current.eyePosition };
		m_localTransforms = { m_current.localTransform };
		m_ambientColors = { m_current.globalAmbientColor };
		m_sunDirections = { m_current.sunDirection };
		m_sunColors = { m_current.sunColor };

		// `m_resetCommandCount` still holds its start value of -1 cast to std::size_t, so this
		// first reset cannot take the early return and does record the initial block.
		reset();
	}

	// `index` is narrowed to 32 bits to keep a command at 8 bytes. Its meaning depends on the
	// type: a position in that type's value list, or the segment number for Line3DSegment.
	void Renderer3DCommandRecorder::appendCommand(const Kind type, const std::size_t index)
	{
		m_commands.push_back(Renderer3DCommand{ type, static_cast<uint32>(index) });
	}

	void Renderer3DCommandRecorder::recordState(const uint32 type)
	{
		const auto append = [&](auto& list, const auto& value) {
			// The command is appended before the value so that size() is the index the value is
			// about to get. After a reset a list holds one element, so the first change of a frame
			// records index 1 and element 0 stays the starting value.
			appendCommand(Kind(type), list.size());
			list.push_back(value);
		};

		switch (Kind(type))
		{
		case Kind::BlendState:
			append(m_blendStates, m_current.blendState);
			break;
		case Kind::RasterizerState:
			append(m_rasterizerStates, m_current.rasterizerState);
			break;
		case Kind::DepthStencilState:
			append(m_depthStencilStates, m_current.depthStencilState);
			break;
		case Kind::ScissorRect:
			append(m_scissorRects, m_current.scissorRect);
			break;
		case Kind::Viewport:
			append(m_viewports, m_current.viewport);
			break;
		case Kind::RenderTarget:
			append(m_renderTargets, m_current.rt);
			break;
		case Kind::InputLayout:
			append(m_inputLayouts, m_current.inputLayout);
			break;
		case Kind::VertexShader:
			append(m_vsList, m_current.vs);
			break;
		case Kind::PixelShader:
			append(m_psList, m_current.ps);
			break;
		case Kind::CameraTransform:
			append(m_cameraTransforms, m_current.cameraTransform);
			break;
		case Kind::EyePosition:
			append(m_eyePositions, m_current.eyePosition);
			break;
		case Kind::LocalTransform:
			append(m_localTransforms, m_current.localTransform);
			break;
		case Kind::UVTransform:
			append(m_uvTransforms, m_current.uvTransform);
			break;
		// The record is already in its list.
		case Kind::ConstantBuffer:
			// The newest record is the right one because setConstantBuffer flushes before it adds
			// a record, so at most one is waiting for its command.
			appendCommand(Kind::ConstantBuffer, (m_constantBuffers.size() - 1));
			break;
		case Kind::Mesh:
			append(m_meshes, m_current.mesh);
			break;
		case Kind::GlobalAmbientColor:
			append(m_ambientColors, m_current.globalAmbientColor);
			break;
		case Kind::SunDirection:
			append(m_sunDirections, m_current.sunDirection);
			break;
		case Kind::SunColor:
			append(m_sunColors, m_current.sunColor);
			break;
		default:
			// The slotted types have no case of their own; the slot is the distance from the first
			// type of the range. Type 17 is two past PSSamplerState0 (15), so it stands for pixel
			// sampler slot 2, and type 44 for pixel texture slot 2.
			detail::AppendSlotState(type, append,
				detail::SlotRange{ Kind::VSSamplerState0, m_vsSamplerStates, m_current.vsSamplerStates },
				detail::SlotRange{ Kind::PSSamplerState0, m_psSamplerStates, m_current.psSamplerStates },
				detail::SlotRange{ Kind::VSTexture0, m_vsTextureLists, m_current.vsTextures },
				detail::SlotRange{ Kind::PSTexture0, m_psTextureLists, m_current.psTextures });
			break;
		}
	}

	void Renderer3DCommandRecorder::flush()
	{
		// The line draw goes first because its indices were added under the states already
		// recorded. Emitting the dirty states ahead of it would apply the new values to the older
		// lines.
		if (m_pendingLineIndices)
		{
			appendCommand(Kind::DrawLine3D, m_lineDraws.size());
			m_lineDraws.push_back(m_pendingLineIndices);
			m_pendingLineIndices = 0;
		}

		// After a mesh draw with no state change only DrawMeshBit is set, and masking it out skips
		// the walk over the 50 entries.
		if (m_dirty & ~DrawMeshBit)
		{
			const auto& order = ((m_order == Order::OpenGL) ? FlushOrderGL : FlushOrderD3D11);
			for (const uint8 type : order.types)
			{
				if (m_dirty & Bit(type))
				{
					recordState(type);
				}
			}
		}

		// This clears DrawMeshBit along with the state bits; pushDrawMesh sets it again after its
		// own flush.
		m_dirty = 0;
	}

	void Renderer3DCommandRecorder::reset()
	{
		if (untouchedSinceReset())
		{
			return;
		}
		// Commands, draws and value lists have to be emptied together, since commands refer to the
		// lists by index. Line indices still open at this point are dropped without a draw, so a
		// caller that wants them recorded flushes first.
		m_commands.clear();
		m_dirty = 0;
		m_pendingLineIndices = 0;
		m_draws.clear();
		m_materials.clear();
		m_lineDraws.clear();

		// Persistent states keep their last value.
		detail::ShrinkToLast(m_blendStates);
		detail::ShrinkToLast(m_rasterizerStates);
		detail::ShrinkToLast(m_depthStencilStates);
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
		{
			detail::ShrinkToLast(m_vsSamplerStates[slot]);
			detail::ShrinkToLast(m_psSamplerStates[slot]);
		}
		detail::ShrinkToLast(m_scissorRects);
		detail::ShrinkToLast(m_viewports);
		detail::ShrinkToLast(m_inputLayouts);
		detail::ShrinkToLast(m_renderTargets);
		detail::ShrinkToLast(m_cameraTransforms);
		detail::ShrinkToLast(m_eyePositions);
		detail::ShrinkToLast(m_localTransforms);
		detail::ShrinkToLast(m_ambientColors);
		detail::ShrinkToLast(m_sunDirections);
		detail::ShrinkToLast(m_sunColors);

		// Per-frame states return to their defaults.
		detail::ResetTo(m_vsList, None);
		detail::ResetTo(m_psList, None);
		detail::ResetTo(m_meshes, None);
		for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
		{
			detail::ResetTo(m_vsTextureLists[slot], None);
			detail::ResetTo(m_psTextureLists[slot], None);
		}
		detail::ResetTo(m_uvTransforms, Float4{ 1.0f, 1.0f, 0.0f, 0.0f });

		m_constantData.clear();
		m_constantBuffers.clear();
		m_keptVS.clear();
		m_keptPS.clear();
		m_keptTextures.clear();
		m_keptMeshes.clear();

		// The current values are read back from the lists, not left as they were. A value that was
		// set but not yet flushed is therefore lost, and `m_current` agrees with element 0, which
		// the commands below name.
		m_current.blendState = m_blendStates.front();
		m_current.rasterizerState = m_rasterizerStates.front();
		m_current.depthStencilState = m_depthStencilStates.front();
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
		{
			m_current.vsSamplerStates[slot] = m_vsSamplerStates[slot].front();
			m_current.psSamplerStates[slot] = m_psSamplerStates[slot].front();
		}
		m_current.scissorRect = m_scissorRects.front();
		m_current.viewport = m_viewports.front();
		m_current.rt = m_renderTargets.front();
		m_current.inputLayout = m_inputLayouts.front();
		// Shaders, textures and the mesh must go back to None when the kept handles are released.
		// If an old ID stayed current, setting the same object again would not count as a change,
		// and its handle would not be held for the new frame.
		m_current.vs = None;
		m_current.ps = None;
		m_current.cameraTransform = m_cameraTransforms.front();
		m_current.eyePosition = m_eyePositions.front();
		m_current.localTransform = m_localTransforms.front();
		m_current.uvTransform = m_uvTransforms.front();
		m_current.vsTextures.fill(None);
		m_current.psTextures.fill(None);
		m_current.mesh = None;
		m_current.globalAmbientColor = m_ambientColors.front();
		m_current.sunDirection = m_sunDirections.front();
		m_current.sunColor = m_sunColors.front();

		// The block begins with line segment 0, followed by one command per state, each naming
		// element 0.
		appendCommand(Kind::Line3DSegment, 0);
		const auto& order = ((m_order == Order::OpenGL) ? ResetOrderGL : ResetOrderD3D11);
		for (const uint8 type : order.types)
		{
			appendCommand(Kind(type), 0);
		}
		// The count is 50 here, one segment command plus 49 states. untouchedSinceReset compares
		// against it to see whether the frame added a command.
		m_resetCommandCount = m_commands.size();
	}

	// The handle maps are checked as well because a texture that is set and then reset before a
	// draw can leave no command and no dirty bit, yet its handle is still in `m_keptTextures`.
	// Only a full reset lets it go.
	bool Renderer3DCommandRecorder::untouchedSinceReset() const noexcept
	{
		// Every value change ends as a command or as a pending bit, and every held handle in a map: with none of
		// them, each list still holds only the value the last reset left, and a reset would rebuild the same.
		return (m_commands.size() == m_resetCommandCount) && (m_dirty == 0) && (m_pendingLineIndices == 0) &&
			m_constantData.empty() && m_constantBuffers.empty() && m_keptVS.empty() && m_keptPS.empty() &&
			m_keptTextures.empty() && m_keptMeshes.empty();
	}

	void Renderer3DCommandRecorder::pushDrawMesh(
		const uint32 startIndex, const uint32 indexCount, const PSPerMaterial& material, const uint32 instanceCount)
	{
		// An open line draw is recorded before the mesh draw even when no state changed in between.
		if ((m_dirty > 1) || m_pendingLineIndices)
		{
			// `m_dirty > 1` also holds when just DrawMeshBit (4) is set; the flush then records
			// nothing and only clears the bit. Two draws in a row with no change between them thus
			// add two DrawMesh commands and nothing else.
			flush();
		}
		// One index serves both `m_draws` and `m_materials`, so the two lists must grow together:
		// draw 3 uses material 3.
		appendCommand(Kind::DrawMesh, m_draws.size());
		m_draws.push_back(Renderer3DDrawMesh{ startIndex, indexCount, instanceCount });
		m_materials.push_back(material);
		m_dirty |= DrawMeshBit;
	}

	void Renderer3DCommandRecorder::addLineIndices(const uint32 count)
	{
		// The flush closes the open line draw before new states take effect. Adding 6 and then 12
		// indices gives one draw of 18; with a state change between them, it gives a draw of 6,
		// the state command, and a new open draw of 12.
		if (m_dirty > 1)
		{
			flush();
		}
		m_pendingLineIndices += count;
	}

	void Renderer3DCommandRecorder::pushLine3DSegment(const uint32 segment)
	{
		// Indices still open belong to the previous segment, so their draw must be recorded before
		// the command that switches to the new one.
		flush();
		appendCommand(Kind::Line3DSegment, segment);
	}

	void Renderer3DCommandRecorder::setConstantBuffer(const ShaderStage stage, const uint32 slot,
		const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* const data, const uint32 count)
	{
		// Flushing first gives an earlier upload its command while its record is still the last in
		// the list. Without it, two calls in a row would share one dirty bit and the first upload
		// would never be named by a command.
		flush();
		// The record stores an offset in Float4 units and not a pointer, because `m_constantData`
		// may reallocate as it grows. Uploads of 4 and then 2 elements get offsets 0 and 4. With a
		// count of 0, `data` is not read.
		const std::size_t offset = m_constantData.size();
		if (count)
		{
			m_constantData.insert(m_constantData.end(), data, (data + count));
		}
		m_constantBuffers.push_back(
			Renderer3DConstantBufferCommand{ stage, slot, static_cast<uint32>(offset), count, buffer });
		// The bit is set directly, bypassing setState, so an upload equal to the previous one is
		// still recorded. Its command appears at the next flush, at the place the back end's table
		// gives it.
		m_dirty |= Bit(Kind::ConstantBuffer);
	}

	template <class Type>
	bool Renderer3DCommandRecorder::setState(const Kind type, Type& current, const Array<Type>& list, const Type& value)
	{
		// Apart from the constant buffer, this is where a state type gets marked dirty, so a
		// setter that wrote to `m_current` directly would have no command recorded for its value.
		return detail::ChangeState(m_dirty, Bit(type), current, list, value);
	}

	void Renderer3DCommandRecorder::setBlendState(const BlendState& state)
	{
		setState(Kind::BlendState, m_current.blendState, m_blendStates, state);
	}

	void Renderer3DCommandRecorder::setRasterizerState(const RasterizerState& state)
	{
		setState(Kind::RasterizerState, m_current.rasterizerState, m_rasterizerStates, state);
	}

	void Renderer3DCommandRecorder::setDepthStencilState(const DepthStencilState& state)
	{
		setState(Kind::DepthStencilState, m_current.depthStencilState, m_depthStencilStates, state);
	}

	void Renderer3DCommandRecorder::setVSSamplerState(const uint32 slot, const SamplerState& state)
	{
		// The slot is added to the range's first type and must be 0 to 7: slot 3 gives type 10,
		// while 8 would give 15, which is PSSamplerState0.
		setState(Kind(static_cast<uint32>(Kind::VSSamplerState0) + slot), m_current.vsSamplerStates[slot],
			m_vsSamplerStates[slot], state);
	}

	void Renderer3DCommandRecorder::setPSSamplerState(const uint32 slot, const SamplerState& state)
	{
		setState(Kind(static_cast<uint32>(Kind::PSSamplerState0) + slot), m_current.psSamplerStates[slot],
			m_psSamplerStates[slot], state);
	}

	void Renderer3DCommandRecorder::setScissorRect(const Rect& rect)
	{
		setState(Kind::ScissorRect, m_current.scissorRect, m_scissorRects, rect);
	}

	void Renderer3DCommandRecorder::setViewport(const Optional<Rect>& viewport)
	{
		setState(Kind::Viewport, m_current.viewport, m_viewports, viewport);
	}

	void Renderer3DCommandRecorder::setRenderTarget(const Optional<RenderTexture>& rt)
	{
		setState(Kind::RenderTarget, m_current.rt, m_renderTargets, rt);
	}

	void Renderer3DCommandRecorder::setInputLayout(const InputLayout3D layout)
	{
		setState(Kind::InputLayout, m_current.inputLayout, m_inputLayouts, layout);
	}

	void Renderer3DCommandRecorder::setVS(const int64 id)
	{
		// Engine and custom shaders share one current value, one list and one dirty bit, so
		// whichever was set last before a draw is the one recorded.
		setState(Kind::VertexShader, m_current.vs, m_vsList, id);
	}

	void Renderer3DCommandRecorder::setPS(const int64 id)
	{
		setState(Kind::PixelShader, m_current.ps, m_psList, id);
	}

	void Renderer3DCommandRecorder::setCustomVS(const VertexShader& vs)
	{
		// The handle is stored only on a change. An ID that is already current was set earlier in
		// the same frame, because the reset puts the shader back to None.
		if (setState(Kind::VertexShader, m_current.vs, m_vsList, static_cast<int64>(vs.id())))
		{
			detail::KeepAlive(m_keptVS, vs);
		}
	}

	void Renderer3DCommandRecorder::setCustomPS(const PixelShader& ps)
	{
		if (setState(Kind::PixelShader, m_current.ps, m_psList, static_cast<int64>(ps.id())))
		{
			detail::KeepAlive(m_keptPS, ps);
		}
	}

	void Renderer3DCommandRecorder::setCameraTransform(const Float4x4& matrix)
	{
		setState(Kind::CameraTransform, m_current.cameraTransform, m_cameraTransforms, matrix);
	}

	void Renderer3DCommandRecorder::setEyePosition(const Float3& position)
	{
		setState(Kind::EyePosition, m_current.eyePosition, m_eyePositions, position);
	}

	void Renderer3DCommandRecorder::setLocalTransform(const Float4x4& matrix)
	{
		setState(Kind::LocalTransform, m_current.localTransform, m_localTransforms, matrix);
	}

	void Renderer3DCommandRecorder::setUVTransform(const Float4& transform)
	{
		// This transform does not outlast the frame: a reset returns it to (1, 1, 0, 0), whereas
		// the camera and local transforms carry over.
		setState(Kind::UVTransform, m_current.uvTransform, m_uvTransforms, transform);
	}

	void Renderer3DCommandRecorder::setVSTexture(const uint32 slot, const Texture& texture)
	{
		if (setState(Kind(static_cast<uint32>(Kind::VSTexture0) + slot), m_current.vsTextures[slot],
				m_vsTextureLists[slot], static_cast<int64>(texture.id())))
		{
			detail::KeepAlive(m_keptTextures, texture);
		}
	}

	void Renderer3DCommandRecorder::setPSTexture(const uint32 slot, const Texture& texture)
	{
		// The slot must be 0 to 7 here too: 42 + 7 is 49, the last texture type, and the next
		// number already belongs to Mesh.
		if (setState(Kind(static_cast<uint32>(Kind::PSTexture0) + slot), m_current.psTextures[slot],
				m_psTextureLists[slot], static_cast<int64>(texture.id())))
		{
			detail::KeepAlive(m_keptTextures, texture);
		}
	}

	void Renderer3DCommandRecorder::resetVSTexture(const uint32 slot)
	{
		setState(Kind(static_cast<uint32>(Kind::VSTexture0) + slot), m_current.vsTextures[slot], m_vsTextureLists[slot],
			None);
	}

	void Renderer3DCommandRecorder::resetPSTexture(const uint32 slot)
	{
		// Only the current ID changes. The old texture's handle stays in `m_keptTextures`, since
		// draws recorded earlier in the frame may still name it.
		setState(Kind(static_cast<uint32>(Kind::PSTexture0) + slot), m_current.psTextures[slot], m_psTextureLists[slot],
			None);
	}

	void Renderer3DCommandRecorder::setMesh(const Mesh& mesh)
	{
		// The list holds just the mesh's ID, so `m_keptMeshes` is what keeps the mesh itself alive
		// until the commands have been executed and the recorder is reset.
		if (setState(Kind::Mesh, m_current.mesh, m_meshes, static_cast<int64>(mesh.id())))
		{
			detail::KeepAlive(m_keptMeshes, mesh);
		}
	}

	void Renderer3DCommandRecorder::resetMesh()
	{
		setState(Kind::Mesh, m_current.mesh, m_meshes, None);
	}

	void Renderer3DCommandRecorder::setGlobalAmbientColor(const Float3& color)
	{
		// The ambient color and the two sun values persist across resets, so a scene that leaves
		// them alone records them only in the initial block.
		setState(Kind::GlobalAmbientColor, m_current.globalAmbientColor, m_ambientColors, color);
	}

	void Renderer3DCommandRecorder::setSunDirection(const Float3& direction)
	{
		setState(Kind::SunDirection, m_current.sunDirection, m_sunDirections, direction);
	}

	void Renderer3DCommandRecorder::setSunColor(const Float3& color)
	{
		setState(Kind::SunColor, m_current.sunColor, m_sunColors, color);
	}
}
