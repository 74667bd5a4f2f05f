// velkor: internal
#pragma once
// The 3D renderer's command list for one frame: CRenderer3DBase records into it on the engine thread and each back
// end's executor walks it at flush. Neutral code: it makes no device call, and the two back ends differ only in the
// order of a few commands.
#include <absl/container/flat_hash_map.h>
#include <array>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/RecordedStateLists.hpp"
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

namespace vlk::detail
{
	/// The 3D recorder's current values.
	struct Renderer3DCurrentState : RecordedCurrentState
	{
		Renderer3DCurrentState() noexcept
		{
			blendState = BlendState::NoBlend;
			rasterizerState = RasterizerState::SolidCullBack;
		}

		DepthStencilState depthStencilState = DepthStencilState::Default3D;
		InputLayout3D inputLayout = InputLayout3D::Mesh;
		Float4x4 cameraTransform;
		Float3 eyePosition{ 0.0f, 0.0f, 0.0f };
		Float4x4 localTransform;
		Float4 uvTransform{ 1.0f, 1.0f, 0.0f, 0.0f };
		int64 mesh = -1;
		Float3 globalAmbientColor = DefaultGlobalAmbientColor;
		Float3 sunDirection = DefaultSunDirection;
		Float3 sunColor = DefaultSunColor;
	};
}

namespace vlk
{
	/// Records a frame of 3D draws and state changes as one flat command list plus one value list per state. A
	/// change to the current value, or one undone before the next draw, records nothing; consecutive line segments
	/// fold into one line draw; every mesh, texture and shader the frame names stays alive until `reset`. After a
	/// reset every list holds one element and the frame's first commands name element 0 of each, so a frame
	/// always starts from a complete state. It knows no graphics interface.
	class Renderer3DCommandRecorder
		: public detail::RecordedStateLists<detail::Renderer3DCurrentState, ShaderStage, absl::flat_hash_map>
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

		[[nodiscard]] const DepthStencilState& getCurrentDepthStencilState() const noexcept
		{
			return m_current.depthStencilState;
		}

		[[nodiscard]] InputLayout3D getCurrentInputLayout() const noexcept { return m_current.inputLayout; }

		[[nodiscard]] const Float4x4& getCurrentCameraTransform() const noexcept { return m_current.cameraTransform; }

		[[nodiscard]] const Float3& getCurrentEyePosition() const noexcept { return m_current.eyePosition; }

		[[nodiscard]] const Float4x4& getCurrentLocalTransform() const noexcept { return m_current.localTransform; }

		[[nodiscard]] const Float4& getCurrentUVTransform() const noexcept { return m_current.uvTransform; }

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

		[[nodiscard]] const DepthStencilState& getDepthStencilState(uint32 index) const noexcept
		{
			return m_depthStencilStates[index];
		}

		[[nodiscard]] InputLayout3D getInputLayout(uint32 index) const noexcept { return m_inputLayouts[index]; }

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

		[[nodiscard]] int64 getMesh(uint32 index) const noexcept { return m_meshes[index]; }

		[[nodiscard]] const Float3& getGlobalAmbientColor(uint32 index) const noexcept
		{
			return m_ambientColors[index];
		}

		[[nodiscard]] const Float3& getSunDirection(uint32 index) const noexcept { return m_sunDirections[index]; }

		[[nodiscard]] const Float3& getSunColor(uint32 index) const noexcept { return m_sunColors[index]; }

		/// Handles held alive until the reset (shaders, textures and meshes).
		[[nodiscard]] std::size_t keptAliveCount() const noexcept { return (sharedKeptCount() + m_keptMeshes.size()); }

	private:
		Order m_order;

		Array<Renderer3DCommand> m_commands;

		/// The size of the command list right after the last reset (none yet: every size differs).
		std::size_t m_resetCommandCount = static_cast<std::size_t>(-1);

		uint64 m_dirty = 0;

		uint32 m_pendingLineIndices = 0;

		Array<Renderer3DDrawMesh> m_draws;

		Array<PSPerMaterial> m_materials;

		Array<uint32> m_lineDraws;

		Array<DepthStencilState> m_depthStencilStates;

		Array<InputLayout3D> m_inputLayouts;

		Array<Float4x4> m_cameraTransforms;

		Array<Float3> m_eyePositions;

		Array<Float4x4> m_localTransforms;

		Array<Float4> m_uvTransforms;

		Array<int64> m_meshes;

		Array<Float3> m_ambientColors;

		Array<Float3> m_sunDirections;

		Array<Float3> m_sunColors;

		absl::flat_hash_map<uint64, Mesh> m_keptMeshes;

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
