// velkor: internal
#pragma once
// The state lists both command recorders keep alike, with the executor's getters: each recorder derives from it and
// adds the states of its own dimension.
#include <array>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/RecordedState.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderStage.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk::detail
{
	/// The current values of the shared states: what the next draw uses. Each recorder's own type derives from it,
	/// adds the values of its dimension and sets the defaults that differ.
	struct RecordedCurrentState
	{
		BlendState blendState;
		RasterizerState rasterizerState;
		std::array<SamplerState, SamplerSlotCount> vsSamplerStates{};
		std::array<SamplerState, SamplerSlotCount> psSamplerStates{};
		Rect scissorRect{ 0, 0, 0, 0 };
		Optional<Rect> viewport;
		Optional<RenderTexture> rt;
		int64 vs = -1;
		int64 ps = -1;
		std::array<int64, TextureSlotCount> vsTextures;
		std::array<int64, TextureSlotCount> psTextures;
	};

	/// The recorded values of the states both recorders share, one list per state (per slot for samplers and
	/// textures), read by command index; the constant-buffer uploads and their data pool; the shader and texture
	/// handles kept alive until the reset, in maps of type `KeptMap<uint64, Handle>`; the current values, of type
	/// `Current` (derived from RecordedCurrentState).
	template <class Current, class Stage, template <class...> class KeptMap>
	class RecordedStateLists
	{
	public:
		using ConstantBufferRecord = RecordedConstantBuffer<Stage>;

		// Current values: what the next draw uses.

		[[nodiscard]] const BlendState& getCurrentBlendState() const noexcept { return m_current.blendState; }

		[[nodiscard]] const RasterizerState& getCurrentRasterizerState() const noexcept
		{
			return m_current.rasterizerState;
		}

		[[nodiscard]] const SamplerState& getCurrentVSSamplerState(uint32 slot) const noexcept
		{
			return m_current.vsSamplerStates[slot];
		}

		[[nodiscard]] const SamplerState& getCurrentPSSamplerState(uint32 slot) const noexcept
		{
			return m_current.psSamplerStates[slot];
		}

		[[nodiscard]] const Rect& getCurrentScissorRect() const noexcept { return m_current.scissorRect; }

		[[nodiscard]] const Optional<Rect>& getCurrentViewport() const noexcept { return m_current.viewport; }

		[[nodiscard]] const Optional<RenderTexture>& getCurrentRenderTarget() const noexcept { return m_current.rt; }

		[[nodiscard]] int64 getCurrentVS() const noexcept { return m_current.vs; }

		[[nodiscard]] int64 getCurrentPS() const noexcept { return m_current.ps; }

		[[nodiscard]] const std::array<int64, TextureSlotCount>& getCurrentVSTextures() const noexcept
		{
			return m_current.vsTextures;
		}

		[[nodiscard]] const std::array<int64, TextureSlotCount>& getCurrentPSTextures() const noexcept
		{
			return m_current.psTextures;
		}

		// Values by command index, for the executor.

		[[nodiscard]] const BlendState& getBlendState(uint32 index) const noexcept { return m_blendStates[index]; }

		[[nodiscard]] const RasterizerState& getRasterizerState(uint32 index) const noexcept
		{
			return m_rasterizerStates[index];
		}

		[[nodiscard]] const SamplerState& getVSSamplerState(uint32 slot, uint32 index) const noexcept
		{
			return m_vsSamplerStates[slot][index];
		}

		[[nodiscard]] const SamplerState& getPSSamplerState(uint32 slot, uint32 index) const noexcept
		{
			return m_psSamplerStates[slot][index];
		}

		[[nodiscard]] const Rect& getScissorRect(uint32 index) const noexcept { return m_scissorRects[index]; }

		[[nodiscard]] const Optional<Rect>& getViewport(uint32 index) const noexcept { return m_viewports[index]; }

		[[nodiscard]] const Optional<RenderTexture>& getRenderTarget(uint32 index) const noexcept
		{
			return m_renderTargets[index];
		}

		[[nodiscard]] int64 getVS(uint32 index) const noexcept { return m_vsList[index]; }

		[[nodiscard]] int64 getPS(uint32 index) const noexcept { return m_psList[index]; }

		[[nodiscard]] const ConstantBufferRecord& getConstantBuffer(uint32 index) const noexcept
		{
			return m_constantBuffers[index];
		}

		[[nodiscard]] const Float4* getConstantData(uint32 offset) const noexcept
		{
			return (m_constantData.data() + offset);
		}

		[[nodiscard]] int64 getVSTexture(uint32 slot, uint32 index) const noexcept
		{
			return m_vsTextureLists[slot][index];
		}

		[[nodiscard]] int64 getPSTexture(uint32 slot, uint32 index) const noexcept
		{
			return m_psTextureLists[slot][index];
		}

	protected:
		Current m_current;

		Array<BlendState> m_blendStates;

		Array<RasterizerState> m_rasterizerStates;

		std::array<Array<SamplerState>, SamplerSlotCount> m_vsSamplerStates;

		std::array<Array<SamplerState>, SamplerSlotCount> m_psSamplerStates;

		Array<Rect> m_scissorRects;

		Array<Optional<Rect>> m_viewports;

		Array<Optional<RenderTexture>> m_renderTargets;

		Array<int64> m_vsList;

		Array<int64> m_psList;

		Array<ConstantBufferRecord> m_constantBuffers;

		Array<Float4> m_constantData;

		std::array<Array<int64>, TextureSlotCount> m_vsTextureLists;

		std::array<Array<int64>, TextureSlotCount> m_psTextureLists;

		KeptMap<uint64, VertexShader> m_keptVS;

		KeptMap<uint64, PixelShader> m_keptPS;

		KeptMap<uint64, Texture> m_keptTextures;

		/// The handles the shared maps hold.
		[[nodiscard]] std::size_t sharedKeptCount() const noexcept
		{
			return (m_keptVS.size() + m_keptPS.size() + m_keptTextures.size());
		}
	};
}
