// velkor: internal
#pragma once
// The 2D renderer's command list for one frame. CRenderer2DBase and the vertex batches record into it on the engine
// thread, the draw decisions read it at flush and each back end's executor walks it; it makes no device call and
// keeps the handles it names alive until its reset.
#include <array>
#include <bit>
#include <memory>
#include <absl/container/flat_hash_map.h>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/RecordedStateLists.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/2d/Renderer2DCommand.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk::detail
{
	/// The 2D recorder's current values.
	struct Renderer2DCurrentState : RecordedCurrentState
	{
		Renderer2DCurrentState() noexcept
		{
			blendState = BlendState::AlphaBlend;
			rasterizerState = RasterizerState::SolidCullNone;
		}

		Float4 colorMul{ 1.0f, 1.0f, 1.0f, 1.0f };
		Float4 colorAdd{ 0.0f, 0.0f, 0.0f, 0.0f };
		std::array<Float4, 3> sdfParams{ { { 0.5f, 0.5f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f, 1.0f },
			{ 0.0f, 0.0f, 0.0f, 0.5f } } };
		Float4 internalConstant{ 0.0f, 0.0f, 0.0f, 0.0f };
		Mat3x2 localTransform = Mat3x2::Identity();
		Mat3x2 cameraTransform = Mat3x2::Identity();
		Mat3x2 combinedTransform = Mat3x2::Identity();
		float maxScaling = 1.0f;
	};
}

namespace vlk
{
	/// Records a frame of 2D draws and state changes as one flat command list. Consecutive draws under unchanged
	/// state merge into one Draw; a change that sets the current value, or is undone before the next draw, records
	/// nothing. The back end's executor walks the list once per flush; `reset` then starts the next frame with the
	/// last state re-established (shaders and textures unbound).
	class Renderer2DCommandRecorder
		: public detail::RecordedStateLists<detail::Renderer2DCurrentState, uint32, absl::flat_hash_map>
	{
	public:
		/// The order of the colour and blend commands after a reset, the only difference between the back ends.
		enum class ResetOrder : uint8
		{
			/// (5, 0), (6, 0), (7, 0)
			Direct3D11,

			/// (7, 0), (5, 0), (6, 0)
			OpenGL,
		};

		using SDFParameters = std::array<Float4, 3>;

		explicit Renderer2DCommandRecorder(ResetOrder order = ResetOrder::Direct3D11);

		/// Appends the pending draw and one command per pending state change, in type order.
		void flush();

		/// Starts a new frame (see the class comment).
		void reset();

		[[nodiscard]] const Array<Renderer2DCommand>& getCommands() const noexcept { return m_commands; }

		/// Every frame starts with the same commands: SetBuffers, UpdateBuffers, the colour and blend states and the
		/// rasterizer state, one sampler command per slot (vertex stage, then pixel stage), the scissor-to-transform
		/// states, and one texture command per slot (vertex, then pixel). Bit i of an initial slot mask names the
		/// i-th of those sampler and texture commands, all samplers first.
		static constexpr uint32 InitialSamplersBegin = 6;

		static constexpr uint32 InitialSamplersEnd = (InitialSamplersBegin + (2 * SamplerSlotCount));

		static constexpr uint32 InitialTexturesBegin = (InitialSamplersEnd +
			(static_cast<uint32>(Renderer2DCommandType::Transform) -
				static_cast<uint32>(Renderer2DCommandType::ScissorRect) + 1));

		static constexpr uint32 InitialCommandCount = (InitialTexturesBegin + (2 * TextureSlotCount));

		static constexpr uint32 AllInitialSlots = 0xFFFF'FFFFu;

		static_assert((2 * (SamplerSlotCount + TextureSlotCount)) == 32);

		static_assert(InitialCommandCount <= 64, "forEachCommand marks the skipped first commands in one word");

		/// The frame's first commands that carry nothing to execute, by position: SetBuffers (each batch's
		/// UpdateBuffers names its buffers) and the shader commands (a frame starts with no shader set).
		static constexpr uint64 InitialNoOps = ((uint64{ 1 } << 0) |
			(uint64{ 1 } << (InitialSamplersEnd + static_cast<uint32>(Renderer2DCommandType::SetVS) -
				static_cast<uint32>(Renderer2DCommandType::ScissorRect))) |
			(uint64{ 1 } << (InitialSamplersEnd + static_cast<uint32>(Renderer2DCommandType::SetPS) -
				static_cast<uint32>(Renderer2DCommandType::ScissorRect))));

		/// Calls `fn` with each command in order, except the frame's first sampler and texture commands whose bit is
		/// clear in `initialSlots` (an executor whose device already holds those values walks nothing for them) and
		/// the first commands of `InitialNoOps`.
		///
		/// The frame's first commands are walked from a bit mask instead of in turn: the fixed ones and the wanted
		/// slots form one word, and count-trailing-zeros yields their positions in order, so that a skipped slot
		/// costs nothing and the loop keeps a single call of `fn`. A list shorter than the first commands (none is,
		/// after a reset) is walked whole.
		template <class Fn>
		void forEachCommand(const uint32 initialSlots, Fn&& fn) const
		{
			const Renderer2DCommand* const commands = m_commands.data();
			const size_t size = m_commands.size();
			// Bit i: the frame's i-th first command is walked. One call site, so that `fn` is inlined once.
			uint64 first = 0;
			size_t i = 0;
			if (size >= InitialCommandCount)
			{
				constexpr uint64 fixed = ((((uint64{ 1 } << InitialSamplersBegin) - 1) |
											  (((uint64{ 1 } << InitialTexturesBegin) - 1) &
												  ~((uint64{ 1 } << InitialSamplersEnd) - 1))) &
					~InitialNoOps);
				first = (fixed | (uint64{ initialSlots & 0xFFFFu } << InitialSamplersBegin) |
					(uint64{ initialSlots >> 16 } << InitialTexturesBegin));
				i = InitialCommandCount;
			}
			for (;;)
			{
				size_t k = i;
				if (first)
				{
					k = static_cast<size_t>(std::countr_zero(first));
					first &= (first - 1);
				}
				else if (i < size)
				{
					++i;
				}
				else
				{
					break;
				}
				fn(commands[k]);
			}
		}

		/// Adds the low 16 bits of count to the pending draw, flushing first when a state change is pending.
		void pushDraw(const uint32 indexCount)
		{
			if (m_changes & ~uint64{ 1 })
			{
				flush();
			}
			m_pendingIndexCount += (indexCount & 0xFFFFu);
		}

		void pushNullVertices(uint32 vertexCount);

		/// Closes the pending draw of the old batch and records that batch n starts here.
		void beginBatch(uint32 n);

		void setColorMul(const Float4& color);

		void setColorAdd(const Float4& color);

		void setBlendState(const BlendState& state);

		void setRasterizerState(const RasterizerState& state);

		void setVSSamplerState(uint32 slot, const SamplerState& state);

		void setPSSamplerState(uint32 slot, const SamplerState& state);

		void setScissorRect(const Rect& rect);

		void setViewport(const Optional<Rect>& viewport);

		void setSDFParameters(const SDFParameters& params);

		void setInternalPSConstant(const Float4& value);

		void setRenderTarget(const Optional<RenderTexture>& rt);

		/// Engine shaders by ID (-1 = none); no keep-alive.
		void setVS(const int64 id) { setState(Renderer2DCommandType::SetVS, m_current.vs, m_vsList, id); }

		void setPS(const int64 id) { setState(Renderer2DCommandType::SetPS, m_current.ps, m_psList, id); }

		/// By ID, kept alive until the reset.
		void setCustomVS(const VertexShader& vs);

		void setCustomPS(const PixelShader& ps);

		void setLocalTransform(const Mat3x2& matrix);

		void setCameraTransform(const Mat3x2& matrix);

		/// Always records a new upload (no elision).
		void setConstantBuffer(ShaderStage stage, uint32 slot, const std::shared_ptr<IConstantBufferDetail>& buffer,
			const Float4* data, uint32 count);

		void setVSTexture(uint32 slot, const Texture& texture);

		/// Every textured draw sets slot 0: the unchanged texture costs a compare.
		void setPSTexture(const uint32 slot, const Texture& texture)
		{
			if (setState(PSTextureCommand(slot), m_current.psTextures[slot], m_psTextureLists[slot],
					static_cast<int64>(texture.id())))
			{
				keepTexture(texture);
			}
		}

		/// The slot's texture ID becomes -1.
		void resetVSTexture(uint32 slot);

		void resetPSTexture(uint32 slot);

		// Current values: what the next draw uses.

		[[nodiscard]] const Float4& getCurrentColorMul() const noexcept { return m_current.colorMul; }

		[[nodiscard]] const Float4& getCurrentColorAdd() const noexcept { return m_current.colorAdd; }

		[[nodiscard]] const SDFParameters& getCurrentSDFParameters() const noexcept { return m_current.sdfParams; }

		[[nodiscard]] const Float4& getCurrentInternalPSConstant() const noexcept { return m_current.internalConstant; }

		[[nodiscard]] const Mat3x2& getCurrentLocalTransform() const noexcept { return m_current.localTransform; }

		[[nodiscard]] const Mat3x2& getCurrentCameraTransform() const noexcept { return m_current.cameraTransform; }

		[[nodiscard]] const Mat3x2& getCurrentCombinedTransform() const noexcept { return m_current.combinedTransform; }

		[[nodiscard]] float getCurrentMaxScaling() const noexcept { return m_current.maxScaling; }

		// Values by command index, for the executor.

		[[nodiscard]] uint32 getDraw(uint32 index) const noexcept { return m_draws[index]; }

		/// The index counts of the frame's draws and the vertex counts of its null draws, in order.
		[[nodiscard]] const Array<uint32>& getDraws() const noexcept { return m_draws; }

		[[nodiscard]] const Array<uint32>& getNullDraws() const noexcept { return m_nullDraws; }

		[[nodiscard]] uint32 getNullDraw(uint32 index) const noexcept { return m_nullDraws[index]; }

		[[nodiscard]] const Float4& getColorMul(uint32 index) const noexcept { return m_colorMuls[index]; }

		[[nodiscard]] const Float4& getColorAdd(uint32 index) const noexcept { return m_colorAdds[index]; }

		[[nodiscard]] const SDFParameters& getSDFParameters(uint32 index) const noexcept { return m_sdfParams[index]; }

		[[nodiscard]] const Float4& getInternalPSConstant(uint32 index) const noexcept
		{
			return m_internalConstants[index];
		}

		[[nodiscard]] const Mat3x2& getCombinedTransform(uint32 index) const noexcept { return m_transforms[index]; }

		/// Number of handles held alive until the reset (shaders and textures).
		[[nodiscard]] size_t keptAliveCount() const noexcept { return sharedKeptCount(); }

	private:
		ResetOrder m_order;

		Array<Renderer2DCommand> m_commands;

		uint64 m_changes = 0;

		/// The bits of the state types whose lists grew since the last reset.
		uint64 m_grownLists = 0;

		uint32 m_pendingIndexCount = 0;

		Array<uint32> m_draws;

		Array<uint32> m_nullDraws;

		Array<Float4> m_colorMuls;

		Array<Float4> m_colorAdds;

		Array<SDFParameters> m_sdfParams;

		Array<Float4> m_internalConstants;

		Array<Mat3x2> m_transforms;

		/// True when the value became a pending change (the keep-alive setters hold the handle then).
		template <class Type>
		bool setState(const Renderer2DCommandType type, Type& current, const Array<Type>& list, const Type& value)
		{
			return detail::ChangeState(m_changes, (uint64{ 1 } << static_cast<uint32>(type)), current, list, value);
		}

		void setTransform(const Mat3x2& local, const Mat3x2& camera, bool localChanged);

		/// Brings one state type's list and current value back to the start of a frame.
		void restoreState(uint32 type);

		void flushDraw();

		void keepTexture(const Texture& texture);

		void appendCommand(Renderer2DCommandType type, size_t index);
	};
}
