/*
 * Gives the rest of the engine free functions over the 2D renderer component, so that callers need
 * no pointer to it. Nothing is cached here: the component is looked up again on each call, and
 * state read back is whatever the renderer holds at that moment. Beyond plain forwarding, the code
 * bounds sampler slots, remaps text thresholds and picks fallbacks for the scaling and target size
 * queries.
 */
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/shader/ConstantBufferBase.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk::Graphics2D
{
	namespace
	{
		// The component is dereferenced without a null test, so callers need an existing 2D
		// renderer; GetMaxScaling does its own lookup for that reason.
		[[nodiscard]] IVelkorRenderer2D& Renderer2D()
		{
			return *VELKOR_ENGINE(Renderer2D);
		}
	}

	Float4 GetColorMul()
	{
		return Renderer2D().getColorMul();
	}

	Float4 GetColorAdd()
	{
		return Renderer2D().getColorAdd();
	}

	void SetScissorRect(const Rect& rect)
	{
		Renderer2D().setScissorRect(rect);
	}

	Rect GetScissorRect()
	{
		return Renderer2D().getScissorRect();
	}

	const Mat3x2& GetLocalTransform()
	{
		return Renderer2D().getLocalTransform();
	}

	const Mat3x2& GetCameraTransform()
	{
		return Renderer2D().getCameraTransform();
	}

	float GetMaxScaling() noexcept
	{
		// Shape outlines ask for it also outside a running engine.
		if (const IVelkorRenderer2D* renderer = detail::EngineComponent<IVelkorRenderer2D>())
		{
			return renderer->getMaxScaling();
		}
		// Matches the recorder's starting value: an identity transform gives sqrt(1 + 1) /
		// 1.4142135, which is 1.
		return 1.0f;
	}

	Point GetRenderTargetSize()
	{
		if (const Optional<RenderTexture> rt = Renderer2D().getRenderTarget())
		{
			return rt->size();
		}
		// This path asks the main renderer component, so it needs that one as well as the 2D
		// renderer.
		return VELKOR_ENGINE(Renderer)->sceneBufferSize();
	}

	void Flush()
	{
		Renderer2D().flush();
	}

	namespace Internal
	{
		void SetColorMul(const Float4& color)
		{
			Renderer2D().setColorMul(color);
		}

		void SetColorAdd(const Float4& color)
		{
			Renderer2D().setColorAdd(color);
		}

		BlendState GetBlendState()
		{
			return Renderer2D().getBlendState();
		}

		void SetBlendState(const BlendState& state)
		{
			Renderer2D().setBlendState(state);
		}

		RasterizerState GetRasterizerState()
		{
			return Renderer2D().getRasterizerState();
		}

		void SetRasterizerState(const RasterizerState& state)
		{
			Renderer2D().setRasterizerState(state);
		}

		SamplerState GetSamplerState(const ShaderStage stage, const uint32 slot)
		{
			if (SamplerSlotCount <= slot)
			{
				return SamplerState::ClampLinear;
			}
			return Renderer2D().getSamplerState(stage, slot);
		}

		void SetSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
		{
			// The recorder adds the slot to the stage's first command number, so vertex slot 8
			// would become 9 + 8 = 17, the command of pixel slot 0.
			if (SamplerSlotCount <= slot)
			{
				return;
			}
			Renderer2D().setSamplerState(stage, slot, state);
		}

		Optional<Rect> GetViewport()
		{
			return Renderer2D().getViewport();
		}

		void SetViewport(const Optional<Rect>& viewport)
		{
			Renderer2D().setViewport(viewport);
		}

		void SetSDFParameters(const std::array<Float4, 3>& params)
		{
			Renderer2D().setSDFParameters(params);
		}

		void SetSDFParametersAdjusted(const std::array<Float4, 3>& params)
		{
			// Works on a copy so that z, w and both colours pass through unchanged. Thresholds 0,
			// 0.5 and 1 become 0.25, 0.5 and 0.75; pass raw values, since a second pass would turn
			// 0.25 into 0.375.
			std::array<Float4, 3> adjusted = params;
			adjusted[0].x = (params[0].x * 0.5f + 0.25f);
			adjusted[0].y = (params[0].y * 0.5f + 0.25f);
			Renderer2D().setSDFParameters(adjusted);
		}

		void SetInternalPSConstants(const Float4& value)
		{
			Renderer2D().setInternalPSConstants(value);
		}

		Optional<PixelShader> GetCustomPixelShader()
		{
			return Renderer2D().getCustomPS();
		}

		void SetCustomVertexShader(const Optional<VertexShader>& vs)
		{
			Renderer2D().setCustomVS(vs);
		}

		// The shader lasts until the next Flush at most, so set it again for later draws.
		void SetCustomPixelShader(const Optional<PixelShader>& ps)
		{
			Renderer2D().setCustomPS(ps);
		}

		void SetLocalTransform(const Mat3x2& matrix)
		{
			Renderer2D().setLocalTransform(matrix);
		}

		void SetCameraTransform(const Mat3x2& matrix)
		{
			Renderer2D().setCameraTransform(matrix);
		}

		Optional<RenderTexture> GetRenderTarget()
		{
			return Renderer2D().getRenderTarget();
		}

		void SetRenderTarget(const Optional<RenderTexture>& rt)
		{
			Renderer2D().setRenderTarget(rt);
		}

		void SetConstantBuffer(const ShaderStage stage, const uint32 slot, const ConstantBufferBase& buffer,
			const Float4* data, const uint32 count)
		{
			// The count is in Float4 values, not bytes: a 64-byte block takes 4.
			Renderer2D().setConstantBuffer(stage, slot, buffer._detail(), data, count);
		}
	}
}
