#pragma once
#include <array>
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"

namespace vlk
{
	class ConstantBufferBase;
	class PixelShader;
	class RenderTexture;
	class VertexShader;

	/// The 2D renderer's state: each function makes one call on the 2D renderer component.
	namespace Graphics2D
	{
		[[nodiscard]] Float4 GetColorMul();

		[[nodiscard]] Float4 GetColorAdd();

		void SetScissorRect(const Rect& rect);

		[[nodiscard]] Rect GetScissorRect();

		[[nodiscard]] const Mat3x2& GetLocalTransform();

		[[nodiscard]] const Mat3x2& GetCameraTransform();

		/// The largest scale factor of local × camera; curve quality follows it. 1 while there is no 2D renderer.
		[[nodiscard]] float GetMaxScaling() noexcept;

		/// The render texture's size while one is the target, else the scene size.
		[[nodiscard]] Point GetRenderTargetSize();

		/// Executes everything recorded so far; the custom shaders are dropped.
		void Flush();

		/// For the guards, the shader and texture front ends, text drawing and the camera.
		namespace Internal
		{
			void SetColorMul(const Float4& color);

			void SetColorAdd(const Float4& color);

			[[nodiscard]] BlendState GetBlendState();

			void SetBlendState(const BlendState& state);

			[[nodiscard]] RasterizerState GetRasterizerState();

			void SetRasterizerState(const RasterizerState& state);

			/// Slot 8 or more gives ClampLinear without asking the renderer.
			[[nodiscard]] SamplerState GetSamplerState(ShaderStage stage, uint32 slot);

			/// Slot 8 or more is ignored.
			void SetSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state);

			[[nodiscard]] Optional<Rect> GetViewport();

			void SetViewport(const Optional<Rect>& viewport);

			/// Text threshold and outline threshold and shadow offset; outline colour; shadow colour.
			void SetSDFParameters(const std::array<Float4, 3>& params);

			/// As SetSDFParameters with the two thresholds v (x and y of the first) mapped to 0.5 v + 0.25.
			void SetSDFParametersAdjusted(const std::array<Float4, 3>& params);

			/// g_internal of the 2D pixel block.
			void SetInternalPSConstants(const Float4& value);

			[[nodiscard]] Optional<PixelShader> GetCustomPixelShader();

			void SetCustomVertexShader(const Optional<VertexShader>& vs);

			void SetCustomPixelShader(const Optional<PixelShader>& ps);

			void SetLocalTransform(const Mat3x2& matrix);

			void SetCameraTransform(const Mat3x2& matrix);

			[[nodiscard]] Optional<RenderTexture> GetRenderTarget();

			/// Unbinds the texture from every texture slot first; none is the scene.
			void SetRenderTarget(const Optional<RenderTexture>& rt);

			/// Records an upload of count Float4 values into the buffer, bound to the stage's slot at the next draw.
			void SetConstantBuffer(
				ShaderStage stage, uint32 slot, const ConstantBufferBase& buffer, const Float4* data, uint32 count);
		}
	}
}
