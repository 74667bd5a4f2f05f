// velkor: internal
#pragma once
#include <absl/container/flat_hash_map.h>
#include <array>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/DepthStencilState.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/3d/Renderer3DCommand.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	/// Records a frame of 3D draws and state changes as one flat command list plus one value list per state. A
	/// change to the current value, or one undone before the next draw, records nothing; consecutive line segments
	/// fold into one line draw; every mesh, texture and shader the frame names stays alive until `reset`. After a
	/// reset every list holds one element and the frame's first commands name element 0 of each, so a frame
	/// always starts from a complete state. It knows no graphics interface.
	class Renderer3DCommandRecorder
	{
	public:
		/// The two back ends record identically but for two orders: the OpenGL one emits ConstantBuffer right after
		/// CameraTransform when flushing, and RenderTarget before InputLayout after a reset.
		enum class Order : uint8
		{
			Direct3D11,
			OpenGL,
		};

		/// The ID value of "no shader", "no texture" and "no mesh".
		static constexpr int64 None = -1;

		explicit Renderer3DCommandRecorder(Order order);

		/// Records the open line draw, then one command per changed state in the variant's order. Draws nothing.
		void flush();

		/// True when the frame holds a mesh draw or a line draw.
		[[nodiscard]] bool hasDraw() const noexcept { return (!m_draws.empty() || !m_lineDraws.empty()); }

		/// Starts a new frame: the lists keep only their last values (shaders, textures, mesh and UV transform go
		/// back to their defaults), the held handles are let go, and the initial command block is recorded.
		void reset();

		[[nodiscard]] const Array<Renderer3DCommand>& getCommands() const noexcept { return m_commands; }

		// Draws.

		void pushDrawMesh(uint32 startIndex, uint32 indexCount, const PSPerMaterial& material, uint32 instanceCount);

		/// Adds to the open line draw.
		void addLineIndices(uint32 count);

		/// The line batch opened segment n.
		void pushLine3DSegment(uint32 segment);

		/// Always one ConstantBuffer command per call.
		void setConstantBuffer(ShaderStage stage, uint32 slot, const std::shared_ptr<IConstantBufferDetail>& buffer,
			const Float4* data, uint32 count);

		// States.

		void setBlendState(const BlendState& state);

		void setRasterizerState(const RasterizerState& state);

		void setDepthStencilState(const DepthStencilState& state);

		void setVSSamplerState(uint32 slot, const SamplerState& state);

		void setPSSamplerState(uint32 slot, const SamplerState& state);

		void setScissorRect(const Rect& rect);

		void setViewport(const Optional<Rect>& viewport);

		void setRenderTarget(const Optional<RenderTexture>& rt);

		void setInputLayout(InputLayout3D layout);

		/// Engine shaders by ID (None = none); no keep-alive.
		void setVS(int64 id);

		void setPS(int64 id);

		/// Kept alive until the reset.
		void setCustomVS(const VertexShader& vs);

		void setCustomPS(const PixelShader& ps);

		void setCameraTransform(const Float4x4& matrix);

		void setEyePosition(const Float3& position);

		void setLocalTransform(const Float4x4& matrix);

		void setUVTransform(const Float4& transform);

		void setVSTexture(uint32 slot, const Texture& texture);

		void setPSTexture(uint32 slot, const Texture& texture);

		/// The slot's texture becomes None.
		void resetVSTexture(uint32 slot);

		void resetPSTexture(uint32 slot);

		void setMesh(const Mesh& mesh);

		void resetMesh();

		void setGlobalAmbientColor(const Float3& color);

		void setSunDirection(const Float3& direction);

		void setSunColor(const Float3& color);

		// Current values: what the next draw uses.

		[[nodiscard]] const BlendState& getCurrentBlendState() const noexcept { return m_current.blendState; }

		[[nodiscard]] const RasterizerState& getCurrentRasterizerState() const noexcept
		{
			return m_current.rasterizerState;
		}

		[[nodiscard]] const DepthStencilState& getCurrentDepthStencilState() const noexcept
		{
			return m_current.depthStencilState;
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

		[[nodiscard]] InputLayout3D getCurrentInputLayout() const noexcept { return m_current.inputLayout; }

		[[nodiscard]] int64 getCurrentVS() const noexcept { return m_current.vs; }

		[[nodiscard]] int64 getCurrentPS() const noexcept { return m_current.ps; }

		[[nodiscard]] const Float4x4& getCurrentCameraTransform() const noexcept { return m_current.cameraTransform; }

		[[nodiscard]] const Float3& getCurrentEyePosition() const noexcept { return m_current.eyePosition; }

		[[nodiscard]] const Float4x4& getCurrentLocalTransform() const noexcept { return m_current.localTransform; }

		[[nodiscard]] const Float4& getCurrentUVTransform() const noexcept { return m_current.uvTransform; }

		[[nodiscard]] const std::array<int64, TextureSlotCount>& getCurrentVSTextures() const noexcept
		{
			return m_current.vsTextures;
		}

		[[nodiscard]] const std::array<int64, TextureSlotCount>& getCurrentPSTextures() const noexcept
		{
			return m_current.psTextures;
		}

		[[nodiscard]] int64 getCurrentMesh() const noexcept { return m_current.mesh; }

		[[nodiscard]] const Float3& getCurrentGlobalAmbientColor() const noexcept
		{
			return m_current.globalAmbientColor;
		}

		[[nodiscard]] const Float3& getCurrentSunDirection() const noexcept { return m_current.sunDirection; }

		[[nodiscard]] const Float3& getCurrentSunColor() const noexcept { return m_current.sunColor; }

		// Values by command index, for the executor.

		[[nodiscard]] const Renderer3DDrawMesh& getDrawMesh(uint32 index) const noexcept { return m_draws[index]; }

		[[nodiscard]] const PSPerMaterial& getMaterial(uint32 index) const noexcept { return m_materials[index]; }

		[[nodiscard]] uint32 getLineDraw(uint32 index) const noexcept { return m_lineDraws[index]; }

		[[nodiscard]] const BlendState& getBlendState(uint32 index) const noexcept { return m_blendStates[index]; }

		[[nodiscard]] const RasterizerState& getRasterizerState(uint32 index) const noexcept
		{
			return m_rasterizerStates[index];
		}

		[[nodiscard]] const DepthStencilState& getDepthStencilState(uint32 index) const noexcept
		{
			return m_depthStencilStates[index];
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

		[[nodiscard]] InputLayout3D getInputLayout(uint32 index) const noexcept { return m_inputLayouts[index]; }

		[[nodiscard]] int64 getVS(uint32 index) const noexcept { return m_vsList[index]; }

		[[nodiscard]] int64 getPS(uint32 index) const noexcept { return m_psList[index]; }

		[[nodiscard]] const Float4x4& getCameraTransform(uint32 index) const noexcept
		{
			return m_cameraTransforms[index];
		}

		[[nodiscard]] const Float3& getEyePosition(uint32 index) const noexcept { return m_eyePositions[index]; }

		[[nodiscard]] const Float4x4& getLocalTransform(uint32 index) const noexcept
		{
			return m_localTransforms[index];
		}

		[[nodiscard]] const Float4& getUVTransform(uint32 index) const noexcept { return m_uvTransforms[index]; }

		[[nodiscard]] const Renderer3DConstantBufferCommand& getConstantBuffer(uint32 index) const noexcept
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

		[[nodiscard]] int64 getMesh(uint32 index) const noexcept { return m_meshes[index]; }

		[[nodiscard]] const Float3& getGlobalAmbientColor(uint32 index) const noexcept
		{
			return m_ambientColors[index];
		}

		[[nodiscard]] const Float3& getSunDirection(uint32 index) const noexcept { return m_sunDirections[index]; }

		[[nodiscard]] const Float3& getSunColor(uint32 index) const noexcept { return m_sunColors[index]; }

		/// Handles held alive until the reset (shaders, textures and meshes).
		[[nodiscard]] std::size_t keptAliveCount() const noexcept
		{
			return (m_keptVS.size() + m_keptPS.size() + m_keptTextures.size() + m_keptMeshes.size());
		}

	private:
		struct CurrentState
		{
			BlendState blendState = BlendState::NoBlend;
			RasterizerState rasterizerState = RasterizerState::SolidCullBack;
			DepthStencilState depthStencilState = DepthStencilState::Default3D;
			std::array<SamplerState, SamplerSlotCount> vsSamplerStates;
			std::array<SamplerState, SamplerSlotCount> psSamplerStates;
			Rect scissorRect{ 0, 0, 0, 0 };
			Optional<Rect> viewport;
			Optional<RenderTexture> rt;
			InputLayout3D inputLayout = InputLayout3D::Mesh;
			int64 vs = None;
			int64 ps = None;
			Float4x4 cameraTransform;
			Float3 eyePosition{ 0.0f, 0.0f, 0.0f };
			Float4x4 localTransform;
			Float4 uvTransform{ 1.0f, 1.0f, 0.0f, 0.0f };
			std::array<int64, TextureSlotCount> vsTextures;
			std::array<int64, TextureSlotCount> psTextures;
			int64 mesh = None;
			Float3 globalAmbientColor = detail::DefaultGlobalAmbientColor;
			Float3 sunDirection = detail::DefaultSunDirection;
			Float3 sunColor = detail::DefaultSunColor;
		};

		Order m_order;

		Array<Renderer3DCommand> m_commands;

		/// The size of the command list right after the last reset (none yet: every size differs).
		std::size_t m_resetCommandCount = static_cast<std::size_t>(-1);

		uint64 m_dirty = 0;

		uint32 m_pendingLineIndices = 0;

		Array<Renderer3DDrawMesh> m_draws;

		Array<PSPerMaterial> m_materials;

		Array<uint32> m_lineDraws;

		Array<BlendState> m_blendStates;

		Array<RasterizerState> m_rasterizerStates;

		Array<DepthStencilState> m_depthStencilStates;

		std::array<Array<SamplerState>, SamplerSlotCount> m_vsSamplerStates;

		std::array<Array<SamplerState>, SamplerSlotCount> m_psSamplerStates;

		Array<Rect> m_scissorRects;

		Array<Optional<Rect>> m_viewports;

		Array<Optional<RenderTexture>> m_renderTargets;

		Array<InputLayout3D> m_inputLayouts;

		Array<int64> m_vsList;

		Array<int64> m_psList;

		Array<Float4x4> m_cameraTransforms;

		Array<Float3> m_eyePositions;

		Array<Float4x4> m_localTransforms;

		Array<Float4> m_uvTransforms;

		Array<Renderer3DConstantBufferCommand> m_constantBuffers;

		Array<Float4> m_constantData;

		std::array<Array<int64>, TextureSlotCount> m_vsTextureLists;

		std::array<Array<int64>, TextureSlotCount> m_psTextureLists;

		Array<int64> m_meshes;

		Array<Float3> m_ambientColors;

		Array<Float3> m_sunDirections;

		Array<Float3> m_sunColors;

		absl::flat_hash_map<uint64, VertexShader> m_keptVS;

		absl::flat_hash_map<uint64, PixelShader> m_keptPS;

		absl::flat_hash_map<uint64, Texture> m_keptTextures;

		absl::flat_hash_map<uint64, Mesh> m_keptMeshes;

		CurrentState m_current;

		/// The elision rule; true when the value was taken as a change (the caller keeps its handle alive).
		template <class Type>
		bool setState(Renderer3DCommandKind type, Type& current, const Array<Type>& list, const Type& value);

		/// Appends the command and the current value of one state type.
		void recordState(uint32 type);

		void appendCommand(Renderer3DCommandKind type, std::size_t index);

		/// True when nothing was recorded since the last reset, so that another would change nothing.
		[[nodiscard]] bool untouchedSinceReset() const noexcept;
	};
}
