#pragma once
// A 3D renderer that draws nothing and logs every call: its slot number, its arguments flattened into floats in
// declaration order (a mesh, a region's texture and a custom shader by their IDs), and the texture or target ID for
// the slots that take one. The setters store and the getters give back what was stored.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/3d/Float4x4.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/3d/Renderer3DStat.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/RecordingRenderer2D.hpp"

namespace vlk::test
{
	// The 3D argument types, flattened for CallArgs (found through RenderArgs' namespace).

	inline RenderArgs& operator<<(RenderArgs& args, const Float3& v)
	{
		return (args << v.x << v.y << v.z);
	}

	/// Row by row.
	inline RenderArgs& operator<<(RenderArgs& args, const Float4x4& m)
	{
		return (args << m.r[0] << m.r[1] << m.r[2] << m.r[3]);
	}

	inline RenderArgs& operator<<(RenderArgs& args, const Mesh& mesh)
	{
		return (args << static_cast<float>(mesh.id()));
	}

	/// The UV rectangle, then the texture ID.
	inline RenderArgs& operator<<(RenderArgs& args, const TextureRegion& region)
	{
		return (args << region.uvRect << static_cast<float>(region.texture.id()));
	}

	/// Ambient, diffuse, specular, emission, shininess, hasTexture.
	inline RenderArgs& operator<<(RenderArgs& args, const MeshMaterial& material)
	{
		return (args << material.ambientColor << material.diffuseColor << material.specularColor
					 << material.emissionColor << material.shininess << material.hasTexture);
	}

	inline RenderArgs& operator<<(RenderArgs& args, const ShaderStage stage)
	{
		return (args << static_cast<float>(static_cast<uint8>(stage)));
	}

	/// 0 for none, else 1 and the rectangle.
	inline RenderArgs& operator<<(RenderArgs& args, const Optional<Rect>& viewport)
	{
		if (not viewport)
		{
			return (args << 0.0f);
		}
		return (args << 1.0f << *viewport);
	}

	/// 0 for none, else 1 and the ID.
	template <class Shader>
	RenderArgs& ShaderArgs(RenderArgs& args, const Optional<Shader>& shader)
	{
		if (not shader)
		{
			return (args << 0.0f);
		}
		return (args << 1.0f << static_cast<float>(shader->id()));
	}

	inline RenderArgs& operator<<(RenderArgs& args, const Optional<VertexShader>& vs)
	{
		return ShaderArgs(args, vs);
	}

	inline RenderArgs& operator<<(RenderArgs& args, const Optional<PixelShader>& ps)
	{
		return ShaderArgs(args, ps);
	}

	/// What the recording renderer answers: the setters store, the getters give back what was stored; the start
	/// values are the 3D renderer's.
	class RecordedRenderer3DState
	{
	public:
		[[nodiscard]] const Renderer3DStat& getStat() const { return m_stat; }

		[[nodiscard]] BlendState getBlendState() const { return m_blend; }

		[[nodiscard]] RasterizerState getRasterizerState() const { return m_rasterizer; }

		[[nodiscard]] DepthStencilState getDepthStencilState() const { return m_depthStencil; }

		[[nodiscard]] SamplerState getSamplerState(ShaderStage, uint32) const { return m_sampler; }

		void setBlendState(const BlendState& state) { m_blend = state; }

		void setRasterizerState(const RasterizerState& state) { m_rasterizer = state; }

		void setDepthStencilState(const DepthStencilState& state) { m_depthStencil = state; }

		void setSamplerState(ShaderStage, uint32, const SamplerState& state) { m_sampler = state; }

		void setScissorRect(const Rect& rect) { m_scissor = rect; }

		[[nodiscard]] Rect getScissorRect() const { return m_scissor; }

		void setViewport(const Optional<Rect>& viewport) { m_viewport = viewport; }

		[[nodiscard]] Optional<Rect> getViewport() const { return m_viewport; }

		void setGlobalAmbientColor(const Float3& color) { m_ambient = color; }

		[[nodiscard]] Float3 getGlobalAmbientColor() const { return m_ambient; }

		void setSunDirection(const Float3& direction) { m_sunDirection = direction; }

		[[nodiscard]] Float3 getSunDirection() const { return m_sunDirection; }

		void setSunColor(const Float3& color) { m_sunColor = color; }

		[[nodiscard]] Float3 getSunColor() const { return m_sunColor; }

		[[nodiscard]] Optional<VertexShader> getCustomVS() const { return m_customVS; }

		[[nodiscard]] Optional<PixelShader> getCustomPS() const { return m_customPS; }

		void setCustomVS(const Optional<VertexShader>& vs) { m_customVS = vs; }

		void setCustomPS(const Optional<PixelShader>& ps) { m_customPS = ps; }

		[[nodiscard]] const Float4x4& getCameraTransform() const { return m_camera; }

		[[nodiscard]] Float3 getEyePosition() const { return m_eye; }

		void setCameraTransform(const Float4x4& worldToProjected, const Float3& eyePosition)
		{
			m_camera = worldToProjected;
			m_eye = eyePosition;
		}

		[[nodiscard]] const Float4x4& getLocalTransform() const { return m_local; }

		void setLocalTransform(const Float4x4& localToWorld) { m_local = localToWorld; }

		void setRenderTarget(const Optional<RenderTexture>& rt) { m_target = rt; }

		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const { return m_target; }

	private:
		Renderer3DStat m_stat;

		BlendState m_blend = BlendState::NoBlend;

		RasterizerState m_rasterizer = RasterizerState::SolidCullBack;

		DepthStencilState m_depthStencil = DepthStencilState::Default3D;

		SamplerState m_sampler = SamplerState::RepeatAniso;

		Rect m_scissor{ 0, 0, 0, 0 };

		Optional<Rect> m_viewport;

		Float3 m_ambient = detail::DefaultGlobalAmbientColor;

		Float3 m_sunDirection = detail::DefaultSunDirection;

		Float3 m_sunColor = detail::DefaultSunColor;

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		Float4x4 m_camera = Float4x4::Identity();

		Float3 m_eye{ 0.0f, 0.0f, 0.0f };

		Float4x4 m_local = Float4x4::Identity();

		Optional<RenderTexture> m_target;
	};

	/// Every operation of the list logs its call and then answers from the state, or does nothing.
	class RecordingRenderer3D final : public IVelkorRenderer3D, public RecordedRenderer3DState
	{
	public:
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
		VLK_RENDERER3D_OPERATIONS(VLK_RECORDING_OPERATION)
#undef VLK_RECORDING_OPERATION

	private:
		template <class Result, class Answer>
		Result answer(const int slot, RenderCall call, Answer&& fromState) const noexcept
		{
			call.slot = slot;
			auto& state = const_cast<RecordedRenderer3DState&>(static_cast<const RecordedRenderer3DState&>(*this));
			if constexpr (std::is_invocable_v<Answer&, RecordedRenderer3DState&>)
			{
				if constexpr (std::is_void_v<Result>)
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
				if constexpr (!std::is_void_v<Result>)
				{
					return Result();
				}
			}
		}
	};
}
