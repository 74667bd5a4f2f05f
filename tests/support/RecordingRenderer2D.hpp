#pragma once
// A 2D renderer that draws nothing and logs every call: its slot number, its arguments flattened into floats in
// declaration order, and the texture ID for the textured slots. The maximum scaling is whatever the test sets; the
// box-shadow texture has a recognisable ID.
#include <array>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <ostream>
#include <vector>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/2d/Renderer2DStat.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/2d/Vertex2D.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk::test
{
	/// One logged call.
	struct RenderCall
	{
		int slot = 0;

		std::vector<float> args;

		uint64 texture = 0;

		[[nodiscard]] friend bool operator==(const RenderCall&, const RenderCall&) = default;

		friend std::ostream& operator<<(std::ostream& os, const RenderCall& call)
		{
			os << "slot " << call.slot << " (";
			for (size_t i = 0; i < call.args.size(); ++i)
			{
				os << (i ? ", " : "") << call.args[i];
			}
			os << ")";
			if (call.texture != 0)
			{
				os << " texture " << call.texture;
			}
			return os;
		}
	};

	/// The arguments of a call in the order of the interface, each value as floats.
	class RenderArgs
	{
	public:
		RenderArgs() = default;

		RenderArgs(std::initializer_list<float> values)
			: m_values(values)
		{}

		RenderArgs& operator<<(const float v)
		{
			m_values.push_back(v);
			return *this;
		}

		RenderArgs& operator<<(const double v) { return (*this << static_cast<float>(v)); }

		RenderArgs& operator<<(const bool v) { return (*this << (v ? 1.0f : 0.0f)); }

		RenderArgs& operator<<(const size_t v) { return (*this << static_cast<float>(v)); }

		RenderArgs& operator<<(const uint32 v) { return (*this << static_cast<float>(v)); }

		RenderArgs& operator<<(const Float2& v) { return (*this << v.x << v.y); }

		RenderArgs& operator<<(const Vec2& v) { return (*this << v.x << v.y); }

		RenderArgs& operator<<(const Float4& v) { return (*this << v.x << v.y << v.z << v.w); }

		RenderArgs& operator<<(const ColorF& v) { return (*this << v.r << v.g << v.b << v.a); }

		RenderArgs& operator<<(const FloatRect& v) { return (*this << v.left << v.top << v.right << v.bottom); }

		RenderArgs& operator<<(const FloatQuad& v) { return (*this << v.p0 << v.p1 << v.p2 << v.p3); }

		RenderArgs& operator<<(const Circle& v) { return (*this << v.x << v.y << v.r); }

		RenderArgs& operator<<(const Mat3x2& m)
		{
			return (*this << m._11 << m._12 << m._21 << m._22 << m._31 << m._32);
		}

		RenderArgs& operator<<(const RoundRect& v) { return (*this << v.x << v.y << v.w << v.h << v.r); }

		RenderArgs& operator<<(const Rect& v)
		{
			return (*this << static_cast<float>(v.x) << static_cast<float>(v.y) << static_cast<float>(v.w)
						  << static_cast<float>(v.h));
		}

		RenderArgs& operator<<(const TriangleIndex& v)
		{
			return (*this << static_cast<float>(v.i0) << static_cast<float>(v.i1) << static_cast<float>(v.i2));
		}

		/// dotOffset, hasCap, isRound, isDotted, hasAlignedDot.
		RenderArgs& operator<<(const LineStyle& v)
		{
			return (*this << v.dotOffset << v.hasCap << v.isRound << v.isDotted << v.hasAlignedDot);
		}

		/// 0 for none, else 1 and the offset.
		RenderArgs& operator<<(const Optional<Float2>& v)
		{
			if (not v)
			{
				return (*this << 0.0f);
			}
			return (*this << 1.0f << *v);
		}

		/// The count, then every element.
		template <class Type>
		RenderArgs& elements(const Type* items, const size_t count)
		{
			*this << count;
			for (size_t i = 0; i < count; ++i)
			{
				*this << items[i];
			}
			return *this;
		}

		template <class Type>
		RenderArgs& operator<<(const Array<Type>& items)
		{
			return elements(items.data(), items.size());
		}

		/// Particles by their count only.
		RenderArgs& operator<<(const Array<Particle2D>& particles) { return (*this << particles.size()); }

		template <class Type, size_t N>
		RenderArgs& operator<<(const std::array<Type, N>& items)
		{
			for (const Type& item : items)
			{
				*this << item;
			}
			return *this;
		}

		template <class Type, size_t N>
		RenderArgs& operator<<(const Type (&items)[N])
		{
			for (const Type& item : items)
			{
				*this << item;
			}
			return *this;
		}

		[[nodiscard]] std::vector<float> take() { return std::move(m_values); }

	private:
		std::vector<float> m_values;
	};

	/// Flattens the arguments of one call: every value RenderArgs knows in order, a pointer to points, colours or
	/// triangles as its elements once the count after it arrives, the ID of a texture or target argument. Other
	/// arguments (render states, shader stages, matrices, viewports, shaders, buffers, functions, raw vertices) are
	/// left out.
	class CallArgs
	{
	public:
		/// The call of slot 0; the caller sets the slot.
		template <class... Args>
		[[nodiscard]] static RenderCall Of(const Args&... args)
		{
			CallArgs call;
			(call.add(args), ...);
			return RenderCall{ 0, call.m_args.take(), call.m_texture };
		}

	private:
		RenderArgs m_args;

		uint64 m_texture = 0;

		std::vector<std::function<void(RenderArgs&, size_t)>> m_pending;

		template <class Type>
		static constexpr bool Listed = (std::is_same_v<Type, Vec2> || std::is_same_v<Type, Float2> ||
			std::is_same_v<Type, ColorF> || std::is_same_v<Type, TriangleIndex>);

		void add(const Texture& texture) { m_texture = texture.id(); }

		void add(const Optional<Texture>& texture) { m_texture = (texture ? texture->id() : 0); }

		void add(const Optional<RenderTexture>& rt) { m_texture = (rt ? rt->id() : 0); }

		void add(const size_t count)
		{
			if (m_pending.empty())
			{
				m_args << count;
				return;
			}
			for (const auto& elements : m_pending)
			{
				elements(m_args, count);
			}
			m_pending.clear();
		}

		template <class Type>
		void add(const Type& value)
		{
			if constexpr (std::is_pointer_v<Type>)
			{
				if constexpr (Listed<std::remove_cv_t<std::remove_pointer_t<Type>>>)
				{
					m_pending.push_back([value](RenderArgs& args, const size_t count) { args.elements(value, count); });
				}
			}
			else if constexpr (requires(RenderArgs & args) { args << value; })
			{
				m_args << value;
			}
		}
	};

	/// What the recording renderer answers: the setters store, the getters give back what was stored.
	class RecordedRenderer2DState
	{
	public:
		/// What getMaxScaling returns.
		float maxScaling = 1.0f;

		[[nodiscard]] const Renderer2DStat& getStat() const { return m_stat; }

		[[nodiscard]] Float4 getColorMul() const { return m_colorMul; }

		[[nodiscard]] Float4 getColorAdd() const { return m_colorAdd; }

		void setColorMul(const Float4& color) { m_colorMul = color; }

		void setColorAdd(const Float4& color) { m_colorAdd = color; }

		[[nodiscard]] BlendState getBlendState() const { return m_blend; }

		[[nodiscard]] RasterizerState getRasterizerState() const { return m_rasterizer; }

		[[nodiscard]] SamplerState getSamplerState(ShaderStage, uint32) const { return m_sampler; }

		void setBlendState(const BlendState& state) { m_blend = state; }

		void setRasterizerState(const RasterizerState& state) { m_rasterizer = state; }

		void setSamplerState(ShaderStage, uint32, const SamplerState& state) { m_sampler = state; }

		void setScissorRect(const Rect& rect) { m_scissor = rect; }

		[[nodiscard]] Rect getScissorRect() const { return m_scissor; }

		void setViewport(const Optional<Rect>& viewport) { m_viewport = viewport; }

		[[nodiscard]] Optional<Rect> getViewport() const { return m_viewport; }

		[[nodiscard]] Optional<VertexShader> getCustomVS() const { return m_customVS; }

		[[nodiscard]] Optional<PixelShader> getCustomPS() const { return m_customPS; }

		void setCustomVS(const Optional<VertexShader>& vs) { m_customVS = vs; }

		void setCustomPS(const Optional<PixelShader>& ps) { m_customPS = ps; }

		[[nodiscard]] const Mat3x2& getLocalTransform() const { return m_local; }

		[[nodiscard]] const Mat3x2& getCameraTransform() const { return m_camera; }

		void setLocalTransform(const Mat3x2& matrix) { m_local = matrix; }

		void setCameraTransform(const Mat3x2& matrix) { m_camera = matrix; }

		[[nodiscard]] float getMaxScaling() const noexcept { return maxScaling; }

		void setRenderTarget(const Optional<RenderTexture>& rt) { m_target = rt; }

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const { return m_target; }

		[[nodiscard]] const Texture& getBoxShadowTexture() const { return m_boxShadow; }

	protected:
		static constexpr uint64 BoxShadowID = 4242;

	private:
		Renderer2DStat m_stat;

		Float4 m_colorMul{ 1, 1, 1, 1 };

		Float4 m_colorAdd{ 0, 0, 0, 0 };

		BlendState m_blend;

		RasterizerState m_rasterizer;

		SamplerState m_sampler;

		Rect m_scissor;

		Optional<Rect> m_viewport;

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		Mat3x2 m_local = Mat3x2::Identity();

		Mat3x2 m_camera = Mat3x2::Identity();

		Optional<RenderTexture> m_target;

		Texture m_boxShadow{ detail::AssetIDTag{}, BoxShadowID };
	};

	/// Every operation of the list logs its call (a getter that returns a texture logs its ID too) and then answers
	/// from the state, or does nothing.
	class RecordingRenderer2D final : public IVelkorRenderer2D, public RecordedRenderer2DState
	{
	public:
		static constexpr uint64 BoxShadowTextureID = BoxShadowID;

		/// Every call so far, oldest first (the getters log too).
		mutable std::vector<RenderCall> calls;

		/// The logged calls of the given slot only.
		[[nodiscard]] std::vector<RenderCall> callsOf(const int slot) const
		{
			std::vector<RenderCall> out;
			for (const RenderCall& call : calls)
			{
				if (call.slot == slot)
				{
					out.push_back(call);
				}
			}
			return out;
		}

#define VLK_RECORDING_OPERATION(slot, attribute, Result, name, parameters, arguments, qualifiers) \
	attribute Result name parameters qualifiers override \
	{ \
		return answer<Result>(slot, CallArgs::Of arguments, \
			[&](auto& state) -> decltype(state.name arguments) { return state.name arguments; }); \
	}
		VLK_RENDERER2D_OPERATIONS(VLK_RECORDING_OPERATION)
#undef VLK_RECORDING_OPERATION

	private:
		template <class Result, class Answer>
		Result answer(const int slot, RenderCall call, Answer&& fromState) const noexcept
		{
			call.slot = slot;
			auto& state = const_cast<RecordedRenderer2DState&>(static_cast<const RecordedRenderer2DState&>(*this));
			if constexpr (std::is_invocable_v<Answer&, RecordedRenderer2DState&>)
			{
				if constexpr (std::is_same_v<std::remove_cvref_t<Result>, Texture>)
				{
					decltype(auto) result = fromState(state);
					call.texture = result.id();
					calls.push_back(std::move(call));
					return result;
				}
				else if constexpr (std::is_void_v<Result>)
				{
					fromState(state);
					calls.push_back(std::move(call));
				}
				else
				{
					calls.push_back(std::move(call));
					return fromState(state);
				}
			}
			else
			{
				calls.push_back(std::move(call));
				return Result();
			}
		}
	};
}
