// The shared pixel scenes drawn by the OpenGL and the Direct3D 11 back end, each in its own engine program under
// this executable's X server, compared pixel for pixel with no tolerance (a scene may name one for its window copy).
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "D3D11Fixture.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Image.hpp"
#include "engine/text/TextCodec.hpp"
#include "render/PixelScenes.hpp"
#include "support/TempFolder.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		void RunScenes(const std::string& child, const std::string& renderer, const std::string& group,
			const std::string& folder, const std::string& display)
		{
			ChildOptions options;
			options.environment = {
				{ "DISPLAY", display },
				{ "VELKOR_TEST_SCENARIO", group },
				{ "VELKOR_SCENE_OUT", folder },
				{ "LIBGL_ALWAYS_SOFTWARE", "1" },
				{ "GALLIUM_DRIVER", "llvmpipe" },
				{ "LP_NUM_THREADS", "2" },
			};
			options.timeout = std::chrono::seconds(120);
			const ChildRun run = RunChild({ child }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_NE(run.out.find("renderer " + renderer + "\n"), std::string::npos) << run.describe();
		}

		/// Same size and every channel equal (or within `tolerance`); else a difference image beside the pair, the
		/// first differing pixel and their count.
		void ExpectSamePixels(const PixelScene& scene, const std::string& glFolder, const std::string& d3dFolder,
			const std::string& file, const int tolerance = 0)
		{
			const std::string glPath = glFolder + "/" + file;
			const std::string d3dPath = d3dFolder + "/" + file;
			ASSERT_TRUE(std::filesystem::exists(glPath)) << glPath;
			ASSERT_TRUE(std::filesystem::exists(d3dPath)) << d3dPath;
			const Image gl{ TextCodec::DecodeUTF8(glPath) };
			const Image d3d{ TextCodec::DecodeUTF8(d3dPath) };
			ASSERT_GT(gl.width(), 0) << scene.name;
			ASSERT_EQ(gl.size(), d3d.size()) << scene.name;
			bool uniform = true;
			size_t differing = 0;
			std::string first;
			Image difference{ gl.size(), Color{ 0, 0, 0, 255 } };
			for (int32 y = 0; y < gl.height(); ++y)
			{
				for (int32 x = 0; x < gl.width(); ++x)
				{
					const Color a = gl[Point{ x, y }];
					const Color b = d3d[Point{ x, y }];
					uniform = (uniform && (a == gl[Point{ 0, 0 }]));
					const bool near = ((std::abs(a.r - b.r) <= tolerance) && (std::abs(a.g - b.g) <= tolerance) &&
						(std::abs(a.b - b.b) <= tolerance) && (std::abs(a.a - b.a) <= tolerance));
					if (!near)
					{
						if (differing++ == 0)
						{
							first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") OpenGL " +
								std::to_string(a.r) + " " + std::to_string(a.g) + " " + std::to_string(a.b) + " " +
								std::to_string(a.a) + ", Direct3D 11 " + std::to_string(b.r) + " " +
								std::to_string(b.g) + " " + std::to_string(b.b) + " " + std::to_string(b.a);
						}
						difference[Point{ x, y }] = Color{ 255, 255, 255, 255 };
					}
				}
			}
			EXPECT_EQ(uniform, scene.uniform) << scene.name << (uniform ? ": one colour" : ": not one colour");
			if (!scene.perBackEnd.empty())
			{
				// Its suites assert each back end on its own; here both drew something.
				const bool d3dUniform = std::all_of(
					d3d.begin(), d3d.end(), [&](const Color& c) { return (c == d3d[Point{ 0, 0 }]); });
				EXPECT_EQ(d3dUniform, scene.uniform) << scene.name << " on Direct3D 11";
				return;
			}
			if (differing > 0)
			{
				const std::string diffPath = d3dFolder + "/" + file + ".difference.png";
				static_cast<void>(difference.save(TextCodec::DecodeUTF8(diffPath)));
				ADD_FAILURE() << scene.name << ": " << differing << " pixels differ, the first at " << first
							  << "; difference image " << diffPath;
			}
		}

		/// The raw floats of a float target, equal byte for byte.
		void ExpectSameFloats(const PixelScene& scene, const std::string& glFolder, const std::string& d3dFolder)
		{
			const auto read = [](const std::string& path) {
				std::ifstream in{ path, std::ios::binary };
				return std::string{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
			};
			const std::string gl = read(glFolder + "/" + scene.name + ".f32");
			const std::string d3d = read(d3dFolder + "/" + scene.name + ".f32");
			ASSERT_GT(gl.size(), 16u) << scene.name;
			bool oneValue = true;
			for (std::size_t i = 16; (i + 16) <= gl.size(); i += 16)
			{
				oneValue = (oneValue && (gl.compare(i, 16, gl, 0, 16) == 0));
			}
			EXPECT_FALSE(oneValue) << scene.name << ": one value";
			ASSERT_EQ(gl.size(), d3d.size()) << scene.name;
			for (std::size_t i = 0; i < gl.size(); i += sizeof(float))
			{
				ASSERT_EQ(gl.compare(i, sizeof(float), d3d, i, sizeof(float)), 0)
					<< scene.name << ": float " << (i / sizeof(float)) << " differs";
			}
		}

		/// Where a letterbox scene lies in its window: the pixels whose centres the scaled scene covers, worked
		/// out by hand from the scale and the centring.
		struct Placement
		{
			const char* scene;

			Point window;

			Rect covered;
		};

		const Placement Placements[] = {
			// 800 × 600 at 1.8 and at 2: whole bars.
			{ "wide-linear", { 1920, 1080 }, { 240, 0, 1440, 1080 } },
			{ "wide-nearest", { 1920, 1080 }, { 240, 0, 1440, 1080 } },
			{ "tall-linear", { 1600, 1600 }, { 0, 200, 1600, 1200 } },
			{ "tall-nearest", { 1600, 1600 }, { 0, 200, 1600, 1200 } },
			// 330 × 225 at 800 / 330: 545.45 rows from 27.27, so rows 27-572 and 27 rows of bar at each side.
			{ "fraction-rows-linear", { 800, 600 }, { 0, 27, 800, 546 } },
			{ "fraction-rows-nearest", { 800, 600 }, { 0, 27, 800, 546 } },
			// 225 × 330 at 600 / 330: 409.09 columns from 195.45, so columns 195-604.
			{ "fraction-columns-linear", { 800, 600 }, { 195, 0, 410, 600 } },
			{ "fraction-columns-nearest", { 800, 600 }, { 195, 0, 410, 600 } },
			// 333 × 250 at 2.4: 799.2 columns from 0.4, so no pixel centre is left to a bar.
			{ "fraction-odd-linear", { 800, 600 }, { 0, 0, 800, 600 } },
		};

		/// The window has the bars' colour exactly outside the scene's pixels, and the scene (which never draws
		/// that colour) on every pixel inside them.
		void ExpectPlacement(const std::string& name, const std::string& path)
		{
			const auto placement = std::find_if(std::begin(Placements), std::end(Placements),
				[&](const Placement& p) { return (name == p.scene); });
			ASSERT_NE(placement, std::end(Placements)) << name << " has no placement";
			const Image window{ TextCodec::DecodeUTF8(path) };
			ASSERT_EQ(window.size(), placement->window) << path;
			const Color bars{ LetterboxBars[0], LetterboxBars[1], LetterboxBars[2], 255 };
			const Rect& covered = placement->covered;
			size_t wrong = 0;
			std::string first;
			for (int32 y = 0; y < window.height(); ++y)
			{
				for (int32 x = 0; x < window.width(); ++x)
				{
					const bool inside =
						((x >= covered.x) && (x < covered.x + covered.w) && (y >= covered.y) && (y < covered.y + covered.h));
					if ((window[Point{ x, y }] == bars) == inside)
					{
						if (wrong++ == 0)
						{
							first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")" +
								(inside ? " is a bar" : " is not a bar");
						}
					}
				}
			}
			EXPECT_EQ(wrong, 0u) << path << ": " << wrong << " pixels off the placement, the first " << first;
		}

		void CompareGroup(const std::string& group, const std::string& display)
		{
			const TempFolder glFolder;
			const TempFolder d3dFolder;
			RunScenes(VELKOR_SCENE_CHILD_GL4, "OpenGL", group, glFolder.path(), display);
			RunScenes(VELKOR_SCENE_CHILD_D3D11, "D3D11", group, d3dFolder.path(), display);
			const std::vector<PixelScene> scenes = PixelScenesOf(group);
			ASSERT_FALSE(scenes.empty());
			for (const PixelScene& scene : scenes)
			{
				if (scene.floatTarget)
				{
					ExpectSameFloats(scene, glFolder.path(), d3dFolder.path());
					continue;
				}
				ExpectSamePixels(scene, glFolder.path(), d3dFolder.path(), scene.name + ".png");
				if (scene.window)
				{
					ExpectSamePixels(
						scene, glFolder.path(), d3dFolder.path(), scene.name + ".window.png", scene.windowTolerance);
					ExpectPlacement(scene.name, glFolder.path() + "/" + scene.name + ".window.png");
					ExpectPlacement(scene.name, d3dFolder.path() + "/" + scene.name + ".window.png");
				}
			}
		}

		void CompareGroup(const std::string& group)
		{
			CompareGroup(group, SharedXvfb().display());
		}
	}

	// The fixture's engine decodes the pictures.
	class D3D11SceneComparison : public D3D11EngineTest
	{};

	TEST_F(D3D11SceneComparison, ShapesMatchTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		CompareGroup("shapes");
	}

	TEST_F(D3D11SceneComparison, ThreeDMatchesTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		CompareGroup("3d");
	}

	TEST_F(D3D11SceneComparison, SpritesMatchTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		CompareGroup("sprites");
	}

	TEST_F(D3D11SceneComparison, RenderTargetsMatchTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		CompareGroup("render-targets");
	}

	TEST_F(D3D11SceneComparison, FiltersMatchTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		CompareGroup("filters");
	}

	TEST_F(D3D11SceneComparison, TextMatchesTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		CompareGroup("text");
	}

	TEST_F(D3D11SceneComparison, GuiMatchesTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		CompareGroup("gui");
	}

	TEST_F(D3D11SceneComparison, LetterboxCopiesMatchTheOpenGLBackEnd)
	{
		static_cast<void>(Engine());
		// A screen that holds the 1920 × 1080 and 1600 × 1600 windows. The scenes with bars that end inside a pixel
		// are where rounding the scene's rectangle once, for both, counts.
		XvfbOptions options;
		options.width = 2048;
		options.height = 1700;
		const XvfbServer large{ options };
		CompareGroup("letterbox", large.display());
	}
}
