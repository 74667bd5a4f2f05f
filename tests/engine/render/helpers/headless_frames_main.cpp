// A headless engine program: 100 frames of shapes, textures made from images, render textures offered to the shader
// filters (which refuse the null textures) and a camera, with no display and no device. It prints what the checks read: the frames run, the render
// target size inside a render-texture scope, and the ID of a texture made from an image.
#include <cinttypes>
#include <cstdio>
#include <functional>
#include "engine/core/Error.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/render/shader/ShaderFilters.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TextureRegion.hpp"

using namespace vlk;

void Main()
{
	const Image image{ 64, 32, Color{ 200, 100, 50, 255 } };
	const Texture texture{ image, TextureDesc::Mipped };
	DynamicTexture dynamic;
	const RenderTexture scene{ Point{ 64, 32 }, ColorF{ 0.0, 0.0 } };
	const RenderTexture blurA{ Point{ 64, 32 }, ColorF{ 0.0, 0.0 } };
	const RenderTexture blurB{ Point{ 64, 32 }, ColorF{ 0.0, 0.0 } };
	const RenderTexture half{ Point{ 32, 16 }, ColorF{ 0.0, 0.0 } };
	Camera2D camera{ Vec2{ 0, 0 }, 1.0 };

	int frames = 0;
	int refusedFilters = 0;
	Point targetSize{ -1, -1 };
	while (System::Update())
	{
		camera.update();
		{
			const Transformer2D transform = camera.createTransformer();
			RectF{ 10, 10, 100, 50 }.draw(ColorF{ 1, 0, 0, 1 });
			Circle{ 50, 50, 20 }.draw();
			Line{ 0, 0, 100, 100 }.draw(3.0);
			texture.draw(5, 5);
			texture.resized(20).drawAt(40, 40);
			texture.rotated(0.3).draw();
			texture(8, 8, 16, 16).drawClipped(0, 0, RectF{ 0, 0, 10, 10 });
		}
		{
			const ScopedRenderTarget2D target{ scene };
			const ScopedColorMul2D tint{ 0.5, 1.0 };
			Circle{ 32, 16, 10 }.draw();
			targetSize = Graphics2D::GetRenderTargetSize();
		}
		// Every render texture here is the null texture, which the filters refuse as they would on a device.
		for (const auto& filter : { std::function<void()>{ [&] { Shader::DownSample(TextureRegion{ scene }, half); } },
				 std::function<void()>{ [&] { Shader::GaussianBlur(TextureRegion{ scene }, blurA, blurB, 9); } },
				 std::function<void()>{ [&] {
					 Shader::GaussianBlur(TextureRegion{ blurB }, blurA, Vec2{ 0, 1 });
				 } } })
		{
			try
			{
				filter();
			}
			catch (const Error&)
			{
				++refusedFilters;
			}
		}
		dynamic.fill(image);
		half.draw(100, 100);
		camera.draw();
		if (++frames == 100)
		{
			System::Exit();
		}
	}

	std::printf("frames %d\n", frames);
	std::printf("render target %d %d\n", targetSize.x, targetSize.y);
	std::printf("texture ID %" PRIu64 "\n", texture.id());
	std::printf("refused filters %d\n", refusedFilters);
	std::fflush(stdout);
}
