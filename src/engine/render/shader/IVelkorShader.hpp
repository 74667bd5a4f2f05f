#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/render/shader/ConstantBufferBinding.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class ByteBuffer;
	class ConstantBufferBase;
	class VertexShader;
	class PixelShader;

	using VertexShaderID = uint64;

	using PixelShaderID = uint64;

	/// Shader component (engine slot 14): owns every compiled shader under a 64-bit ID (0 is the null shader of
	/// its stage) and the engine's own shaders. The back ends implement exactly these operations, in this order.
	/// A create operation returns 0 after logging (unreadable file, compile or link failure); it never throws.
	class IVelkorShader : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Shader;

		/// Creates the null shaders and the engine shader set; the renderer component calls it at start-up.
		virtual void init() = 0;

		[[nodiscard]] virtual VertexShaderID createVSFromFile(
			StringView path, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) = 0;

		[[nodiscard]] virtual VertexShaderID createVSFromSource(
			StringView source, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) = 0;

		[[nodiscard]] virtual PixelShaderID createPSFromFile(
			StringView path, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) = 0;

		[[nodiscard]] virtual PixelShaderID createPSFromSource(
			StringView source, StringView entryPoint, const Array<ConstantBufferBinding>& bindings) = 0;

		/// ID 0 is ignored.
		virtual void releaseVS(VertexShaderID id) = 0;

		virtual void releasePS(PixelShaderID id) = 0;

		/// Binds the shader on the device.
		virtual void setVS(VertexShaderID id) = 0;

		virtual void setPS(PixelShaderID id) = 0;

		/// The compiled program bytes.
		[[nodiscard]] virtual const ByteBuffer& getBytecodeVS(VertexShaderID id) const = 0;

		[[nodiscard]] virtual const ByteBuffer& getBytecodePS(PixelShaderID id) const = 0;

		/// Binds the buffer to a vertex-stage slot.
		virtual void setConstantBufferVS(uint32 slot, const ConstantBufferBase& cb) = 0;

		virtual void setConstantBufferPS(uint32 slot, const ConstantBufferBase& cb) = 0;

		/// An engine vertex shader by `EngineVS` index.
		[[nodiscard]] virtual const VertexShader& getEngineVS(uint32 index) const = 0;

		/// An engine pixel shader by `EnginePS` index.
		[[nodiscard]] virtual const PixelShader& getEnginePS(uint32 index) const = 0;

		/// Copies the quad-warp blocks (48 and 64 bytes) into the engine's buffers and records them with the 2D
		/// renderer at vertex slot 1 and pixel slot 1.
		virtual void setQuadWarpCB(const void* vsConstants, const void* psConstants) = 0;
	};
}
