/*
 * Copies a renderer's current recorder state and custom shader IDs into plain values, so that a
 * test can take one snapshot before an operation and another after it and compare the two with ==.
 * Equality covers every member, while the stream output prints only some of them, so two unequal
 * snapshots can print the same text.
 */
#pragma once
// Every current value of a 2D renderer's recorder and its custom shaders, comparable as a whole.
#include <array>
#include <ostream>
#include "engine/render/2d/CRenderer2DBase.hpp"

namespace vlk::test
{
	struct RecorderSnapshot
	{
		Float4 colorMul, colorAdd;
		BlendState blend;
		RasterizerState rasterizer;
		std::array<SamplerState, SamplerSlotCount> vsSamplers{}, psSamplers{};
		Rect scissor;
		Optional<Rect> viewport;
		std::array<Float4, 3> sdf{};
		Float4 internal;
		// Held as a signed ID so that -1 can mean no render target; customVS and customPS use the
		// same convention.
		int64 renderTarget = -1;
		Mat3x2 local, camera;
		int64 customVS = -1, customPS = -1;

		[[nodiscard]] static RecorderSnapshot Of(const CRenderer2DBase& renderer)
		{
			const Renderer2DCommandRecorder& r = renderer.getCommandRecorder();
			RecorderSnapshot s;
			s.colorMul = r.getCurrentColorMul();
			s.colorAdd = r.getCurrentColorAdd();
			s.blend = r.getCurrentBlendState();
			s.rasterizer = r.getCurrentRasterizerState();
			for (uint32 i = 0; i < SamplerSlotCount; ++i)
			{
				s.vsSamplers[i] = r.getCurrentVSSamplerState(i);
				s.psSamplers[i] = r.getCurrentPSSamplerState(i);
			}
			s.scissor = r.getCurrentScissorRect();
			s.viewport = r.getCurrentViewport();
			s.sdf = r.getCurrentSDFParameters();
			s.internal = r.getCurrentInternalPSConstant();
			s.renderTarget = (r.getCurrentRenderTarget() ? static_cast<int64>(r.getCurrentRenderTarget()->id()) : -1);
			s.local = r.getCurrentLocalTransform();
			s.camera = r.getCurrentCameraTransform();
			s.customVS = (renderer.getCustomVS() ? static_cast<int64>(renderer.getCustomVS()->id()) : -1);
			s.customPS = (renderer.getCustomPS() ? static_cast<int64>(renderer.getCustomPS()->id()) : -1);
			return s;
		}

		[[nodiscard]] friend bool operator==(const RecorderSnapshot&, const RecorderSnapshot&) = default;

		friend std::ostream& operator<<(std::ostream& os, const RecorderSnapshot& s)
		{
			// Only the x component of colorMul and internal and the width of the viewport are
			// printed, with -1 for an absent viewport.
			return os << "{ colorMul " << s.colorMul.x << " blend " << s.blend.asValue() << " rasterizer "
					  << int(s.rasterizer.asValue()) << " viewport " << (s.viewport ? s.viewport->w : -1) << " rt "
					  << s.renderTarget << " customPS " << s.customPS << " internal " << s.internal.x << " }";
		}
	};
}
