// A user's own pixel shaders, written in HLSL for the Direct3D 11 back end and compiled when they are made, with
// GLSL twins for the OpenGL back end: a texture displaced along a wave and a shape whose colour pulses, each reading
// a constant buffer (time and colour) that the program fills every frame. This program runs on the Direct3D 11 back
// end; example-hlsl-shader-gl is the same on OpenGL. The window's close button ends it; with
// VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames. It needs a display for its window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	// The constant buffers as the shaders declare them (register b1, 16-byte rows).
	struct WaveConstants
	{
		float time = 0.0f;
		float amplitude = 0.03f;
		Float2 frequency{ 0.0f, 18.0f };
		Float4 tint{ 1.0f, 0.85f, 0.7f, 1.0f };
	};

	struct PulseConstants
	{
		float time = 0.0f;
		Float3 unused{ 0.0f, 0.0f, 0.0f };
		Float4 color{ 0.4f, 0.8f, 1.0f, 1.0f };
	};

	[[nodiscard]] Image Stripes()
	{
		Image image{ 64, 64 };
		for (int32 y = 0; y < 64; ++y)
		{
			for (int32 x = 0; x < 64; ++x)
			{
				const bool light = (((x / 8) + (y / 8)) % 2) == 0;
				image[Point{ x, y }] = (light ? Color{ 250, 230, 120 } : Color{ 60, 90, 200 });
			}
		}
		return image;
	}
}

void Main()
{
	const PixelShader wave = (HLSL{ U"/example/hlsl-shader/wave.hlsl" } |
		GLSL{ U"/example/hlsl-shader/wave.frag", { { U"Wave", 1 } } })
								 .toPixelShader();
	const PixelShader pulse = (HLSL{ U"/example/hlsl-shader/pulse.hlsl" } |
		GLSL{ U"/example/hlsl-shader/pulse.frag", { { U"Pulse", 1 } } })
								  .toPixelShader();
	if (!wave || !pulse)
	{
		System::MessageBoxOK(U"The shaders could not be made (see the log)");
		return;
	}
	const Texture texture{ Stripes() };
	ConstantBuffer<WaveConstants> waveConstants;
	ConstantBuffer<PulseConstants> pulseConstants;
	int32 frames = 0;
	while (System::Update())
	{
		const float time = static_cast<float>(Scene::Time());
		waveConstants->time = time * 2.0f;
		pulseConstants->time = time;
		{
			const ScopedCustomShader2D custom{ wave };
			Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, 1, waveConstants.base(),
				reinterpret_cast<const Float4*>(&waveConstants.read()), sizeof(WaveConstants) / sizeof(Float4));
			texture.resized(320).draw(60, 140);
		}
		{
			const ScopedCustomShader2D custom{ pulse };
			Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, 1, pulseConstants.base(),
				reinterpret_cast<const Float4*>(&pulseConstants.read()), sizeof(PulseConstants) / sizeof(Float4));
			Circle{ 580, 300, 140 }.draw(ColorF{ 1.0, 1.0, 1.0 });
			RoundRect{ 440, 480, 280, 60, 20 }.draw(ColorF{ 1.0, 0.6, 0.3 });
		}
		if (NonInteractive() && (++frames == 5))
		{
			std::printf("hlsl-shader: %d frames drawn with the user's shaders\n", frames);
			std::fflush(stdout);
			break;
		}
	}
}
