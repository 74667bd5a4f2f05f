// velkor: internal
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/2d/Particle2D.hpp"
#include "engine/render/2d/Renderer2DOperations.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/shader/ShaderStage.hpp"

namespace vlk
{
	struct Circle;
	struct ColorF;
	struct LineStyle;
	struct Mat3x2;
	struct Rect;
	struct RoundRect;
	struct TriangleIndex;
	struct Vertex2D;
	struct Renderer2DStat;
	class Texture;
	class RenderTexture;
	class VertexShader;
	class PixelShader;
	class IConstantBufferDetail;

	/// The 2D renderer component (engine slot 12). Every 2D front end ends in one call here; the back ends
	/// (device renderers and the headless one) implement exactly these operations, in this order.
	class IVelkorRenderer2D : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Renderer2D;

		virtual ~IVelkorRenderer2D() = default;

		// The operations, in slot order (see Renderer2DOperations.hpp for each one's contract).
#define VLK_RENDERER2D_DECLARE(slot, attribute, Result, name, parameters, arguments, qualifiers) \
	attribute virtual Result name parameters qualifiers = 0;
		VLK_RENDERER2D_OPERATIONS(VLK_RENDERER2D_DECLARE)
#undef VLK_RENDERER2D_DECLARE
	};
}
