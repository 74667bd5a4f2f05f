/*
 * Builds named lists of small drawing scenes, grouped by subject, for tests that look at the
 * resulting pixels. A scene pairs a name with a function that draws into the frame, or one that
 * returns a render texture holding the result; small wrappers then set its background and flags.
 * Building a list draws nothing: textures, targets, shaders and fonts are made inside the draw
 * functions, so they come into being when a scene runs. Renderer states are shared between scenes,
 * so most draw functions put back what they change, and scenes that leave something behind stand
 * last in their list. PixelScenesOf picks a list by group name, and PixelSceneOf takes one scene
 * out of such a list.
 */
#include "render/PixelScenes.hpp"
#include <algorithm>
#include <stdexcept>
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/Mesh.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/3d/MeshMaterial.hpp"
#include "render/FormatInputs.hpp"
#include "render/FormulaInputs.hpp"
#include "render/Scene3D.hpp"
#include "engine/render/2d/QuadWarpConstants.hpp"
#include "TempFolder.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/window/Window.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/TextStyle.hpp"
#include "engine/font/ColorPicker.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/font/Print.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/render/2d/Constants2D.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderGroup.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"
#include <fstream>
#include "engine/render/shader/ShaderFilters.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"

namespace vlk::test
{
	namespace
	{
		// Looks the component up on each call instead of keeping a reference, so no scene holds on
		// to a renderer beyond its own draw.
		[[nodiscard]] IVelkorRenderer2D& R2D()
		{
			return *VELKOR_ENGINE(Renderer2D);
		}

		// Takes the scene by value and hands it back changed, like the wrappers below, so they
		// nest in any order around a braced scene: OneColour(TargetScene(...)) or
		// PerBackEnd(TwoBoxesScene(...), cause).
		[[nodiscard]] PixelScene OnBackground(PixelScene scene, const ColorF& background)
		{
			scene.background = background;
			return scene;
		}

		/// A scene whose result is the render texture `draw` returns.
		[[nodiscard]] PixelScene TargetScene(std::string name, std::function<RenderTexture()> draw)
		{
			// Only drawTarget is set here and draw stays empty, so code that runs scenes has to
			// check which of the two functions a scene carries.
			PixelScene scene{ std::move(name) };
			scene.drawTarget = std::move(draw);
			return scene;
		}

		/// The picture is one colour by design (a filled target, a plane over the whole view).
		[[nodiscard]] PixelScene OneColour(PixelScene scene)
		{
			scene.uniform = true;
			return scene;
		}

		// Marks a scene whose target stores floats. Its values may lie below 0 or above 1, which
		// an 8-bit picture could not hold.
		[[nodiscard]] PixelScene FloatTarget(PixelScene scene)
		{
			scene.floatTarget = true;
			return scene;
		}

		// Marks a scene whose picture depends on the back end. The cause is a text for a reader,
		// so it should name the actual difference, as SceneDepthCause does.
		[[nodiscard]] PixelScene PerBackEnd(PixelScene scene, std::string cause)
		{
			scene.perBackEnd = std::move(cause);
			return scene;
		}

		/// Red, green, blue and white texels, the picture travelling through a PNG file as an application's would.
		[[nodiscard]] Texture CheckerFromPNG()
		{
			// Declared first so that the folder object outlives both uses of the file: the save
			// and the load happen in the return expression, before any local is destroyed.
			const TempFolder folder;
			Image source{ 2, 2 };
			source[Point{ 0, 0 }] = Color{ 255, 0, 0 };
			source[Point{ 1, 0 }] = Color{ 0, 255, 0 };
			source[Point{ 0, 1 }] = Color{ 0, 0, 255 };
			source[Point{ 1, 1 }] = Color{ 255, 255, 255 };
			const String path = TextCodec::DecodeUTF8(folder / "checker.png");
			// A failed save yields an empty texture rather than an exception, so the failure shows
			// up as a wrong picture in the scene that draws it.
			return (source.save(path) ? Texture{ Image{ path } } : Texture{});
		}
	}

	namespace
	{
		// Shapes without a texture, apart from the grey squares in the colour scenes. Each scene
		// that changes a colour, viewport or rasteriser state sets it back before it ends, since
		// the next scene starts from whatever the renderer holds.
		std::vector<PixelScene> ShapeScenes()
		{
			return {
				{ "empty", [] {}, true },
				{ "rectangles",
					[] {
						RectF{ 100, 50, 200, 100 }.draw(ColorF{ 1.0, 0.0, 0.0 });
						RectF{ 250, 100, 200, 100 }.draw(ColorF{ 0.0, 0.0, 1.0, 0.5 });
						// Only the left and top edges fall inside a pixel: 0.5 + 99.5 = 100 and
						// 300.25 + 50.75 = 351 put the right and bottom edges on whole pixels.
						RectF{ 0.5, 300.25, 99.5, 50.75 }.draw(ColorF{ 0.2, 0.9, 0.3 });
					} },
				{ "colour-multiply-and-add",
					[] {
						{
							// The inner block ends the multiplier's scope, so the white square
							// comes out half grey while the textured squares after it are drawn
							// without the factor.
							const ScopedColorMul2D mul{ ColorF{ 0.5, 0.5, 0.5, 1.0 } };
							RectF{ 0, 0, 100, 100 }.draw(Palette::White);
						}
						const Texture grey{ Image{ 4, 4, Color{ 128, 128, 128 } } };
						grey.resized(100).draw(0, 200);
						grey.resized(100).draw(200, 200, ColorF{ 1.0, 0.5, 0.25 });
					} },
				{ "lines",
					[] {
						Line{ 100, 100, 200, 100 }.draw(LineStyle::SquareCap, 4, Palette::White);
						Line{ 100, 150, 400, 220 }.draw(LineStyle::RoundCap, 9, ColorF{ 1.0, 0.5, 0.0 });
						Line{ 50, 300, 700, 310 }.draw(LineStyle::SquareDot, 6, ColorF{ 0.0, 1.0, 1.0 });
						Line{ 50, 400, 700, 380 }.draw(LineStyle::RoundDot, 8, ColorF{ 1.0, 1.0, 0.0 });
					} },
				{ "circles",
					[] {
						Circle{ 400, 300, 50 }.draw(Palette::White);
						Circle{ 600.5, 200.25, 120 }.draw(ColorF{ 0.3, 0.6, 0.9, 0.7 });
						Circle{ 100, 500, 3 }.draw(ColorF{ 1.0, 0.0, 1.0 });
					} },
				{ "box-shadow",
					[] {
						RectF{ 300, 200, 200, 200 }.drawShadow(Vec2{ 0, 0 }, 20, 0, ColorF{ 0.0, 0.8 }, true);
						RectF{ 50, 50, 100, 60 }.drawShadow(Vec2{ 8, 8 }, 12, 4, ColorF{ 0.0, 0.0, 0.5, 0.6 }, true);
					} },
				{ "one-rectangle", [] { RectF{ 100, 50, 200, 100 }.draw(ColorF{ 1.0, 0.0, 0.0 }); } },
				{ "translucent-shape-in-a-later-batch",
					[] {
						// 16,400 opaque one-pixel rectangles fill the first batch (65,600 vertices); the translucent
						// one after them lands in the second.
						for (int32 i = 0; i < 16400; ++i)
						{
							// Integer division wraps the index into rows of 800. The last one,
							// 16399, lands at x = 399, y = 20, so the block stays well above the
							// translucent square at y = 100, which therefore blends with the
							// background alone.
							RectF{ double(i % 800), double(i / 800), 1, 1 }.draw(ColorF{ 0.0, 0.0, 1.0 });
						}
						RectF{ 100, 100, 50, 50 }.draw(ColorF{ 1.0, 1.0, 1.0, 0.5 });
					} },
				{ "colour-states-on-and-off",
					[] {
						IVelkorRenderer2D& r2d = R2D();
						// The states are switched one at a time, so each square shows a single
						// effect: white times 0.5, then grey 0.5 plus 0.2 red giving (0.7, 0.5,
						// 0.5), then plain grey 0.5, which comes out wrong if either state
						// lingers.
						r2d.setColorMul(Float4{ 0.5f, 0.5f, 0.5f, 1.0f });
						RectF{ 0, 0, 100, 100 }.draw(Palette::White);
						r2d.setColorMul(Float4{ 1.0f, 1.0f, 1.0f, 1.0f });
						r2d.setColorAdd(Float4{ 0.2f, 0.0f, 0.0f, 0.0f });
						RectF{ 200, 0, 100, 100 }.draw(ColorF{ 0.5 });
						r2d.setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, 0.0f });
						RectF{ 400, 0, 100, 100 }.draw(ColorF{ 0.5 });
						// Textured draws, the add switched on and off again between them.
						const Texture grey{ Image{ 4, 4, Color{ 128, 128, 128 } } };
						grey.resized(100).draw(0, 200);
						// The add lies between two draws of the same texture, so the first and
						// third squares must match. A change of constants that failed to split the
						// batch would colour them too. The middle one gains 0.25 blue: 128 / 255 +
						// 0.25 is about 0.75.
						r2d.setColorAdd(Float4{ 0.0f, 0.0f, 0.25f, 0.0f });
						grey.resized(100).draw(200, 200);
						r2d.setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, 0.0f });
						grey.resized(100).draw(400, 200);
						// Goes from textured draws back to a plain shape, so a texture or an add
						// left over from the squares before would show here.
						RectF{ 600, 200, 100, 100 }.draw(ColorF{ 0.5 });
					} },
				{ "local-transform",
					[] {
						{
							// The transform lasts for the inner block: the first square lands at x
							// 10 to 20, and the second, drawn after the block, at x 0 to 10.
							const Transformer2D local{ Mat3x2::Translate(10, 0) };
							RectF{ 0, 0, 10, 10 }.draw(Palette::White);
						}
						RectF{ 0, 20, 10, 10 }.draw(Palette::White);
					} },
				{ "camera-centre",
					[] {
						// A point maps to (p - centre) * scale + the middle of the scene. For x =
						// 99 that is (99 - 100) * 2 + 400 = 398, and for x = 101 it is 402.
						const Camera2D camera{ Vec2{ 100, 50 }, 2.0, CameraControl::None_ };
						const Transformer2D transformer = camera.createTransformer();
						// Two world units around the centre: four pixels around (400, 300).
						RectF{ 99, 49, 2, 2 }.draw(Palette::White);
					} },
				{ "viewport-origin",
					[] {
						// The viewport moves the origin, so a square drawn at (0, 0) appears at
						// (100, 50) of the scene. Setting none afterwards gives later scenes the
						// full area again.
						R2D().setViewport(Rect{ 100, 50, 200, 100 });
						RectF{ 0, 0, 10, 10 }.draw(Palette::White);
						R2D().setViewport(none);
					} },
				{ "scissor",
					[] {
						// The scissor rectangle counts only under a rasteriser state that enables
						// it, so both calls are needed. Going back to SolidCullNone is enough to
						// switch it off; the rectangle itself stays set. Of the full-scene white,
						// x 300 to 400 and y 200 to 250 remain.
						R2D().setRasterizerState(RasterizerState::SolidCullNoneScissor);
						R2D().setScissorRect(Rect{ 300, 200, 100, 50 });
						RectF{ 0, 0, 800, 600 }.draw(Palette::White);
						R2D().setRasterizerState(RasterizerState::SolidCullNone);
					} },
				{ "square-cap-line", [] { Line{ 100, 100, 200, 100 }.draw(LineStyle::SquareCap, 4, Palette::White); } },
				OnBackground({ "circle-on-black", [] { Circle{ 400, 300, 50 }.draw(Palette::White); } },
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				OnBackground({ "box-shadow-on-white",
								 [] {
									 RectF{ 300, 200, 200, 200 }.drawShadow(
										 Vec2{ 0, 0 }, 20, 0, ColorF{ 0.0, 0.8 }, true);
								 } },
					ColorF{ 1.0, 1.0, 1.0, 1.0 }),
				{ "translucent-over-the-background",
					[] { RectF{ 0, 0, 100, 100 }.draw(ColorF{ 1.0, 0.0, 0.0, 0.3 }); } },
				{ "two-batches",
					[] {
						// 70,000 vertices, past the 65,535 of one batch.
						for (int32 i = 0; i < 17500; ++i)
						{
							// The colour changes after ten full rows (8000 / 800), well inside the
							// first batch. At four vertices each, at most 16,383 rectangles fit
							// below the limit, so the split falls among the blue ones in row 20,
							// where a lost or repeated rectangle would show as a gap or a shift.
							const ColorF color = ((i < 8000) ? ColorF{ 1.0, 0.0, 0.0 } : ColorF{ 0.0, 0.0, 1.0 });
							RectF{ double(i % 800), double(i / 800), 1, 1 }.draw(color);
						}
					} },
			};
		}

		/// The 3D states every scene starts from (they carry over from frame to frame), the camera at `eye`.
		IVelkorRenderer3D& Start3D(const Float3& eye)
		{
			IVelkorRenderer3D& r3d = *VELKOR_ENGINE(Renderer3D);
			// Camera and eye position go in together because lighting needs the eye apart from the
			// matrix. Scenes that want another camera call this first and then override it.
			ResetStates3D(r3d, Camera(eye), eye);
			return r3d;
		}

		/// Red, green, blue and white texels.
		[[nodiscard]] Image Checker()
		{
			Image texels{ 2, 2, Color{ 255, 255, 255 } };
			texels[Point{ 0, 0 }] = Color{ 255, 0, 0 };
			texels[Point{ 1, 0 }] = Color{ 0, 255, 0 };
			texels[Point{ 0, 1 }] = Color{ 0, 0, 255 };
			return texels;
		}

		[[nodiscard]] Mesh UnitBox()
		{
			// Its 6 faces of 2 triangles make 36 indices, the count that the addMesh calls with
			// this box pass.
			return Mesh{ MeshData::BuildBox(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }) };
		}

		/// A green box nearer the eye at (0, 0, -5) than a red one, drawn first, into a new target of `size` with
		/// depth: only the depth buffer keeps the farther one behind it.
		[[nodiscard]] RenderTexture BoxesInATargetWithDepth(const Point& size)
		{
			// The last argument asks for a depth buffer. Without it the red box, drawn second,
			// would cover the green one where they overlap.
			const RenderTexture rt{ size, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, true };
			const Float3 eye{ 0, 0, -5 };
			IVelkorRenderer3D& r3d = Start3D(eye);
			r3d.setRenderTarget(rt);
			r3d.setViewport(Rect{ Point{ 0, 0 }, size });
			// Replaces the camera Start3D set, because the aspect ratio has to follow the target
			// and not the scene: 1 for 64 x 64, about 1.33 for 320 x 240. The view matrix stands
			// on the left of the product, so it applies first.
			r3d.setCameraTransform(LookAtLH(eye, Float3{ 0, 0, 0 }, Float3{ 0, 1, 0 }) *
					PerspectiveReversedZ(0.5f, (float(size.x) / float(size.y)), 0.1f, 100.0f),
				eye);
			// Puts the green box's centre at z = -1.5, which is 3.5 from the eye along z against 5
			// for the red one at the origin.
			r3d.setLocalTransform(Float4x4::Translation(0.3f, 0.3f, -1.5f));
			r3d.addMesh(0, 36, UnitBox(), Diffuse(0, 0.5, 0));
			r3d.setLocalTransform(Float4x4::Identity());
			r3d.addMesh(0, 36, UnitBox(), Diffuse(0.5, 0, 0));
			// Both go back to the scene before the texture is returned, so that the caller can
			// sample it and later 3D draws do not land in it.
			r3d.setRenderTarget(none);
			r3d.setViewport(none);
			return rt;
		}

		/// A square over the clip rectangle (-extent..extent) at clip depth `z`, drawn with the identity camera.
		[[nodiscard]] Mesh ClipSquare(const float z, const float extent = 1.0f)
		{
			Array<Vertex3D> vertices;
			for (const Float2& p : { Float2{ -1, -1 }, Float2{ -1, 1 }, Float2{ 1, 1 }, Float2{ 1, -1 } })
			{
				vertices.push_back(Vertex3D{ Float3{ p.x * extent, p.y * extent, z }, Float3{ 0, 0, -1 }, Float2{ 0, 0 } });
			}
			// The corners run bottom left, top left, top right, bottom right, and the two
			// triangles share the diagonal from 0 to 2. That makes 6 indices, the count to pass to
			// addMesh.
			return Mesh{ MeshData{ vertices, Array<MeshTriangle>{ MeshTriangle{ 0, 1, 2 }, MeshTriangle{ 0, 2, 3 } } } };
		}

		/// The box at the origin seen from (0, 0, -5) with the magenta texture, multiplied when `hasTexture`.
		PixelScene MagentaBoxScene(std::string name, const bool hasTexture)
		{
			// The lambda captures only the flag; texture and material are made anew at each draw.
			// Both variants bind the magenta texture, so the one without the flag shows that a
			// bound texture is ignored unless the material asks for it.
			return { std::move(name), [=] {
						const Texture magenta{ Image{ 2, 2, Color{ 255, 0, 255 } } };
						MeshMaterial material = Diffuse(0.5, 0.5, 0.5);
						material.hasTexture = hasTexture;
						Start3D(Float3{ 0, 0, -5 }).addMeshWithTexture(0, 36, UnitBox(), magenta, material);
					} };
		}

		/// The box seen from (0, 0, -5) with the part `uv` of the red, green, blue and white texels, nearest.
		PixelScene RegionScene(std::string name, const FloatRect& uv)
		{
			return { std::move(name), [=] {
						const Texture texture{ Checker() };
						MeshMaterial material = Diffuse(0.5, 0.5, 0.5);
						material.hasTexture = true;
						IVelkorRenderer3D& r3d = Start3D(Float3{ 0, 0, -5 });
						// Each texel covers half the texture's width, so a region such as 0.1 to
						// 0.4 stays inside one texel. Nearest sampling then gives that texel's
						// colour alone, while a linear filter would mix in its neighbours.
						r3d.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
						r3d.addMeshWithRegion(0, 36, UnitBox(),
							TextureRegion{ texture, uv.left, uv.top, uv.right, uv.bottom, 2, 2 }, material);
						// Sampler slots carry over to later draws. This is the 3D sampler to go
						// back to, unlike the ClampLinear that the 2D scenes restore.
						r3d.setSamplerState(ShaderStage::Pixel, 0, SamplerState::RepeatAniso);
					} };
		}

		/// The null mesh (the engine's double-sided plane) seen from `eye`.
		PixelScene NullMeshScene(std::string name, const Float3& eye)
		{
			return { std::move(name), [=] {
						const Mesh nullMesh;
						// A default-constructed mesh has the null mesh's id, 0, so the index count
						// is asked for under that id instead of being written down here.
						Start3D(eye).addMesh(0, VELKOR_ENGINE(Mesh)->getIndexCount(0), nullMesh, Diffuse(0.5, 0.5, 0.5));
					} };
		}

		/// A green box nearer the eye than a red one, drawn first or last.
		PixelScene TwoBoxesScene(std::string name, const bool nearFirst)
		{
			return { std::move(name), [=] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 0, 0, -5 });
						for (int i = 0; i < 2; ++i)
						{
							// True for the first pass when nearFirst is set and for the second
							// pass when it is not: with nearFirst false, pass 0 gives (true ==
							// false), the far box, and pass 1 gives (false == false), the near
							// one.
							const bool nearOne = ((i == 0) == nearFirst);
							r3d.setLocalTransform(
								nearOne ? Float4x4::Translation(0.3f, 0.3f, -1.5f) : Float4x4::Identity());
							r3d.addMesh(0, 36, UnitBox(), (nearOne ? Diffuse(0, 0.5, 0) : Diffuse(0.5, 0, 0)));
						}
						r3d.setLocalTransform(Float4x4::Identity());
					} };
		}

		/// A user's own pixel program that writes opaque green, as GLSL and as the compiled container the Direct3D
		/// 11 back end loads, both written to files as an application ships them.
		[[nodiscard]] PixelShader GreenPixelShader3D()
		{
			// Must outlive the load in the return statement, which reads both files by path.
			const TempFolder folder;
			const std::string glsl = "#version 410\nlayout(location = 0) out vec4 FragColor;\n"
									 "void main() { FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
			d3d11layer::ShaderContainer container;
			container.stage = d3d11layer::ShaderContainer::Stage::Pixel;
			container.name = "green";
			container.glsl = glsl;
			const std::vector<std::uint8_t> bytes = d3d11layer::WriteShaderContainer(container);
			// The stream is a temporary, closed at the end of this statement, so the bytes are on
			// disk before the shader is loaded. A named stream would still hold them in its buffer
			// at the return unless it were closed first.
			std::ofstream{ folder / "green.ps", std::ios::binary }.write(
				reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
			std::ofstream{ folder / "green.frag", std::ios::binary } << glsl;
			return (HLSL{ TextCodec::DecodeUTF8(folder / "green.ps") } |
				GLSL{ TextCodec::DecodeUTF8(folder / "green.frag"), {} })
				.toPixelShader();
		}

		/// A user's pixel shader written twice, as HLSL for the Direct3D 11 back end (compiled when it is made) and as
		/// its GLSL twin for the OpenGL one, both shipped as files.
		[[nodiscard]] PixelShader UserPixelShader(const std::string& hlsl, const std::string& glsl,
			Array<ConstantBufferBinding> bindings)
		{
			// As in GreenPixelShader3D, the folder lives until the shader is made, and each
			// temporary stream closes its file before the load. The bindings give each GLSL block
			// its slot by name, as the source itself carries no number.
			const TempFolder folder;
			std::ofstream{ folder / "user.hlsl", std::ios::binary } << hlsl;
			std::ofstream{ folder / "user.frag", std::ios::binary } << glsl;
			return (HLSL{ TextCodec::DecodeUTF8(folder / "user.hlsl") } |
				GLSL{ TextCodec::DecodeUTF8(folder / "user.frag"), std::move(bindings) })
				.toPixelShader();
		}

		/// The mesh's normal, as seen, scaled by a colour from the user's block in slot 4.
		[[nodiscard]] PixelShader NormalPixelShader3D()
		{
			// The slot appears in three places that must agree: register(b4) in the HLSL, the
			// binding 4 for the GLSL block, and the slot given to setConstantBuffer by the scene.
			// Taking abs of the normal keeps faces that look along a negative axis from turning
			// black.
			return UserPixelShader(R"(
cbuffer UserColor : register(b4) { float4 g_color; };
struct PSInput { float4 position : SV_POSITION; float3 world : TEXCOORD0; float2 uv : TEXCOORD1; float3 normal : TEXCOORD2; };
float4 PS(PSInput input) : SV_TARGET { return g_color * float4(abs(input.normal), 1.0); }
)",
				"#version 410\nlayout(location = 0) in vec3 WorldPosition;\nlayout(location = 1) in vec2 UV;\n"
				"layout(location = 2) in vec3 Normal;\nlayout(location = 0) out vec4 FragColor;\n"
				"layout(std140) uniform UserColor { vec4 g_color; };\n"
				"void main() { FragColor = g_color * vec4(abs(Normal), 1.0); }\n",
				{ { U"UserColor", 4 } });
		}

		/// A user's 2D pixel shader: the texture displaced along a wave in time and tinted, with its constant
		/// buffer in slot 1 (time, amplitude, frequency, tint).
		[[nodiscard]] PixelShader WavePixelShader()
		{
			// Slot 1 leaves slot 0 to the engine's own 2D block. The members must keep the order
			// of WaveConstants in both languages, and the two programs must stay the same formula,
			// since the scene expects one picture from either.
			return UserPixelShader(R"(
cbuffer Wave : register(b1) { float g_time; float g_amplitude; float2 g_frequency; float4 g_tint; };
Texture2D g_texture0 : register(t0);
SamplerState g_sampler0 : register(s0);
struct PSInput { float4 position : SV_POSITION; float4 color : COLOR0; float2 uv : TEXCOORD0; };
float4 PS(PSInput input) : SV_TARGET
{
	const float2 shift = float2(sin(input.uv.y * g_frequency.y + g_time), 0.0) * g_amplitude;
	const float4 texel = g_texture0.Sample(g_sampler0, input.uv + shift);
	return float4(texel.rgb * g_tint.rgb, texel.a * g_tint.a) * input.color;
}
)",
				R"(#version 410
layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;
layout(location = 0) out vec4 FragColor;
uniform sampler2D Texture0;
layout(std140) uniform Wave { float g_time; float g_amplitude; vec2 g_frequency; vec4 g_tint; };
void main()
{
	vec2 shift = vec2(sin(UV.y * g_frequency.y + g_time), 0.0) * g_amplitude;
	vec4 texel = texture(Texture0, UV + shift);
	FragColor = vec4(texel.rgb * g_tint.rgb, texel.a * g_tint.a) * Color;
}
)",
				{ { U"Wave", 1 } });
		}

		// Mirrors the Wave block byte for byte: time, amplitude and frequency fill the first 16
		// bytes and tint the next 16. That makes two Float4, the count the scene passes. A new
		// member has to keep tint on a 16-byte boundary and needs the same change in both shader
		// sources.
		struct WaveConstants
		{
			float time = 0.0f;
			float amplitude = 0.0f;
			Float2 frequency{ 0.0f, 0.0f };
			Float4 tint{ 1.0f, 1.0f, 1.0f, 1.0f };
		};

		// The reason given for scenes that draw two overlapping boxes straight into the scene.
		// With the nearer box drawn first, the depth test keeps it in front, while without a depth
		// buffer the farther one drawn after it covers it.
		constexpr const char* SceneDepthCause =
			"depth-tests in the scene buffer, which has a depth buffer on OpenGL and none on Direct3D 11";

		// One convex, back-face-culled object per scene: the Direct3D 11 scene buffer has no depth buffer, the
		// OpenGL one has, and such scenes draw alike on both.
		std::vector<PixelScene> Scenes3D()
		{
			return {
				{ "lit-box",
					[] {
						Start3D(Float3{ 3, 4, -5 }).addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
					} },
				{ "box-away-from-the-sun",
					[] {
						// The eye sits exactly opposite the first scene's, so the three faces seen
						// here are the ones hidden there.
						Start3D(Float3{ -3, -4, 5 }).addMesh(0, 36, UnitBox(), Diffuse(0.2, 0.6, 0.9));
					} },
				{ "specular-and-emission",
					[] {
						MeshMaterial material = Diffuse(0.4, 0.2, 0.1);
						material.specularColor = ColorF{ 1.0, 1.0, 1.0, 1.0 };
						material.shininess = 8.0;
						material.emissionColor = ColorF{ 0.1, 0.0, 0.2, 1.0 };
						Start3D(Float3{ 2, 3, -4 }).addMesh(0, 36, UnitBox(), material);
					} },
				{ "textured-box",
					[] {
						const Texture texture{ Checker() };
						MeshMaterial material = Diffuse(0.8, 0.8, 0.8);
						material.hasTexture = true;
						IVelkorRenderer3D& r3d = Start3D(Float3{ 3, 4, -5 });
						r3d.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
						r3d.addMeshWithTexture(0, 36, UnitBox(), texture, material);
					} },
				{ "moved-and-scaled-box",
					[] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 0, 2, -6 });
						// Scaling stands on the left and applies first, so the box becomes 2 x 0.5
						// x 1 and then moves by (0.5, 0.3, 0). The other order would scale the
						// offset too, to (1.0, 0.15, 0).
						r3d.setLocalTransform(Float4x4::Scaling(2.0f, 0.5f, 1.0f) * Float4x4::Translation(0.5f, 0.3f, 0));
						r3d.addMesh(0, 36, UnitBox(), Diffuse(0.9, 0.9, 0.2));
						r3d.setLocalTransform(Float4x4::Identity());
					} },
				{ "viewport",
					[] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 3, 4, -5 });
						// 400 x 300 has the same 4:3 shape as the 800 x 600 scene, so the box is
						// smaller but not stretched.
						r3d.setViewport(Rect{ 100, 50, 400, 300 });
						r3d.addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
						r3d.setViewport(none);
					} },
				{ "lines",
					[] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 3, 4, -5 });
						const Float4 ends[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 0, 0, 1, 1 } };
						const Float4 green[2] = { Float4{ 0, 1, 0, 1 }, Float4{ 0, 1, 0, 1 } };
						// Eleven pairs, at x from -1.5 to 1.5 in steps of 0.3. The green line of a
						// pair lies half a step to the side and 0.2 higher.
						for (int32 i = -5; i <= 5; ++i)
						{
							r3d.addLine3D(Float3{ float(i) * 0.3f, 0, -1.5f }, Float3{ float(i) * 0.3f, 0, 1.5f }, ends);
							// Parallel, never crossing: where lines cross, only the OpenGL scene depth-tests.
							r3d.addLine3D(Float3{ float(i) * 0.3f + 0.15f, 0.2f, -1.5f },
								Float3{ float(i) * 0.3f + 0.15f, 0.2f, 1.5f }, green);
						}
					} },
				{ "behind-the-far-plane",
					[] {
						// Clip z/w -0.001 lies outside Direct3D's 0..1 depth range, which both back ends use.
						IVelkorRenderer3D& r3d = Start3D(Float3{ 0, 0, -5 });
						// With the identity camera the vertex positions are clip positions with w
						// = 1. Culling is turned off as well, so only clipping against the depth
						// range can make the square vanish; it would otherwise fill the middle of
						// the view.
						r3d.setCameraTransform(Float4x4::Identity(), Float3{ 0, 0, 0 });
						r3d.setRasterizerState(RasterizerState::SolidCullNone);
						r3d.addMesh(0, 6, ClipSquare(-0.001f, 0.5f), Diffuse(1, 1, 1));
					},
					true },
				{ "grey-box-away-from-the-sun",
					[] {
						Start3D(Float3{ -3, -4, 5 }).addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
					} },
				{ "back-faces-culled-without-depth",
					[] {
						// Without the depth test only the culling keeps the far faces (lit otherwise) out.
						IVelkorRenderer3D& r3d = Start3D(Float3{ -3, -4, 5 });
						// Start3D leaves the depth test on, so this has to come after it, and the
						// default is put back for the next scene.
						r3d.setDepthStencilState(DepthStencilState{ false, false, DepthFunc::Always });
						r3d.addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
						r3d.setDepthStencilState(DepthStencilState::Default3D);
					} },
				MagentaBoxScene("magenta-texture-multiplies", true),
				MagentaBoxScene("magenta-texture-ignored", false),
				RegionScene("region-of-the-red-texel", FloatRect{ 0.1f, 0.1f, 0.4f, 0.4f }),
				RegionScene("region-of-the-green-texel", FloatRect{ 0.6f, 0.1f, 0.9f, 0.4f }),
				RegionScene("region-of-the-blue-texel", FloatRect{ 0.1f, 0.6f, 0.4f, 0.9f }),
				// The plane covers the whole view.
				OneColour(NullMeshScene("null-mesh-from-above", Float3{ 0, 5, -5 })),
				OneColour(NullMeshScene("null-mesh-from-below", Float3{ 0, -5, -5 })),
				PerBackEnd(TwoBoxesScene("nearer-box-first", true), SceneDepthCause),
				PerBackEnd(TwoBoxesScene("farther-box-first", false), SceneDepthCause),
				OnBackground({ "line-coloured-along-its-length",
								 [] {
									 IVelkorRenderer3D& r3d = *VELKOR_ENGINE(Renderer3D);
									 ResetStates3D(r3d, Float4x4::Identity(), Float3{ 0, 0, 0 });
									 const Float4 colors[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 0, 0, 1, 1 } };
									 // Under the identity camera the ends lie at x = 80 and x =
									 // 720 of an 800 x 600 scene, at y = (1 - 0.51) / 2 * 600 =
									 // 147. The colour runs from red to blue between them, an even
									 // mix at x = 400.
									 r3d.addLine3D(Float3{ -0.8f, 0.51f, 0.5f }, Float3{ 0.8f, 0.51f, 0.5f }, colors);
								 } },
					ColorF{ 0, 0, 0, 1 }),
				TargetScene("box-in-a-small-target-with-depth",
					[] {
						return BoxesInATargetWithDepth(Point{ 64, 64 });
					}),
				{ "box-under-2d",
					[] {
						Start3D(Float3{ 0, 0, -5 }).addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
						// A square of 40 pixels around (400, 300), the middle of the view, where
						// the box is, so 2D drawn under the 3D would be hidden.
						RectF{ 380, 280, 40, 40 }.draw(ColorF{ 1.0, 0.0, 0.0 });
					} },
				{ "custom-pixel-shader-on-a-mesh-not-a-line",
					[] {
						// The user's program colours the box; the line across the picture above it, one unit in
						// front of the eye, keeps its own.
						IVelkorRenderer3D& r3d = Start3D(Float3{ 0, 0, -5 });
						r3d.setCustomPS(GreenPixelShader3D());
						r3d.addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
						const Float4 red[2] = { Float4{ 1, 0, 0, 1 }, Float4{ 1, 0, 0, 1 } };
						// At z = -4 the line is nearer than the box, so no depth test can hide it.
						// Its red is what shows that the custom program was not applied to it.
						r3d.addLine3D(Float3{ -3, 0.2f, -4 }, Float3{ 3, 0.2f, -4 }, red);
					} },
				{ "user-hlsl-pixel-shader-with-a-constant-buffer-on-a-mesh",
					[] {
						IVelkorRenderer3D& r3d = Start3D(Float3{ 3, 4, -5 });
						ConstantBuffer<Float4> color;
						color.get() = Float4{ 1.0f, 0.75f, 0.5f, 1.0f };
						r3d.setCustomPS(NormalPixelShader3D());
						// The last argument counts Float4 values, not bytes: the block holds one
						// colour.
						r3d.setConstantBuffer(ShaderStage::Pixel, 4, color.base()._detail(), &color.read(), 1);
						r3d.addMesh(0, 36, UnitBox(), Diffuse(0.5, 0.5, 0.5));
					} },
				// Last: the scene keeps its new size.
				PerBackEnd(
					{ "nearer-box-first-after-a-scene-resize",
						[draw = TwoBoxesScene("", true).draw] {
							// The resize comes before the boxes are drawn, so colour and depth
							// buffers of the new size are both in use. The drawing itself is
							// borrowed from TwoBoxesScene, whose empty name is dropped.
							Scene::Resize(Point{ 640, 480 });
							draw();
						} },
					SceneDepthCause),
			};
		}

		/// A 64 × 64 picture with gradients and hard edges, so that filters have something to average.
		[[nodiscard]] Image Pattern()
		{
			Image image{ 64, 64 };
			for (int32 y = 0; y < 64; ++y)
			{
				for (int32 x = 0; x < 64; ++x)
				{
					// Squares of 8 pixels in turn: (0, 0) gives 0 + 0, even, so blue is 255; (8,
					// 0) gives 1 + 0, odd, so blue is 0. The ramps stay within a byte, as 63 * 4 =
					// 252.
					const bool square = (((x / 8) + (y / 8)) % 2 == 0);
					image[Point{ x, y }] = Color{ uint8(x * 4), uint8(y * 4), uint8(square ? 255 : 0) };
				}
			}
			return image;
		}

		/// Each texture format uploaded, and cleared as a render target, then sampled: one colour each.
		void AddFormatScenes(std::vector<PixelScene>& scenes)
		{
			for (const formats::FormatRow& row : formats::FormatRows())
			{
				for (const bool cleared : { false, true })
				{
					// The lambda copies the row and the flag, so it stays valid after the list of
					// rows is gone. Ten formats drawn two ways give 20 scenes.
					scenes.push_back(OneColour(TargetScene(formats::SceneName(row.format, cleared), [=] {
						return formats::Sample(cleared ? formats::Cleared(row) : formats::Uploaded(row));
					})));
				}
			}
		}

		// Texture draws, 2D transforms and clipping, followed by the format scenes. The sampler,
		// viewport and rasteriser state are set back after each use.
		std::vector<PixelScene> SpriteScenes()
		{
			std::vector<PixelScene> scenes = {
				{ "null-texture", [] { Texture{}.scaled(4).draw(10, 10); } },
				{ "null-texture-at-the-origin", [] { Texture{}.draw(); } },
				{ "nearest-checker-from-a-file",
					[] {
						const Texture texture = CheckerFromPNG();
						// With nearest sampling each texel becomes a flat 50-pixel square. The red
						// one has to end up at the top left, and at the top right of the mirrored
						// copy.
						R2D().setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
						texture.scaled(50).draw(0, 0);
						texture.mirrored().scaled(50).draw(200, 0);
						R2D().setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampLinear);
					} },

				{ "nearest-and-mirrored",
					[] {
						const Texture texture{ Checker() };
						// The same checker as in the scene before, but made in memory and with
						// states set through Graphics2D instead of the component. The flipped copy
						// also shows the rows exchanged.
						Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
						texture.scaled(50).draw(0, 0);
						texture.mirrored().scaled(50).draw(200, 0);
						texture.flipped().scaled(30).draw(400, 0);
						Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampLinear);
					} },
				{ "linear-scaled-and-rotated",
					[] {
						const Texture texture{ Pattern() };
						texture.draw(10, 10);
						// 64 * 3.3 = 211.2, so the right and bottom edges end inside a pixel and
						// the filter works at uneven positions.
						texture.scaled(3.3).draw(100, 10);
						texture.rotated(0.7).drawAt(500, 300);
						texture.resized(37, 91).drawAt(650, 450, ColorF{ 1.0, 0.8, 0.6 });
					} },
				{ "regions-and-translucency",
					[] {
						const Texture texture{ Pattern() };
						texture(8, 8, 24, 16).scaled(4).draw(20, 20);
						// The lower right quarter, texels 32 to 63 each way, stretched to 200
						// pixels. It overlaps the next draw from (400, 150) to (500, 250), where
						// the two translucent pictures have to blend in draw order.
						texture.uv(0.5, 0.5, 0.5, 0.5).resized(200).draw(300, 50, ColorF{ 1.0, 1.0, 1.0, 0.5 });
						texture.resized(200).draw(400, 150, ColorF{ 0.2, 0.6, 1.0, 0.6 });
					} },
				{ "transformer-and-camera",
					[] {
						{
							// The rotation applies first, about the origin, and the move after it.
							// In the other order the rectangle's corner would swing away from
							// (200, 100).
							const Transformer2D local{ Mat3x2::Rotate(0.3) * Mat3x2::Translate(200, 100) };
							RectF{ 0, 0, 120, 60 }.draw(ColorF{ 0.9, 0.4, 0.1 });
						}
						const Camera2D camera{ Vec2{ 100, 50 }, 2.5, CameraControl::None_ };
						const Transformer2D transformer = camera.createTransformer();
						// The camera maps its centre to (400, 300), so this circle sits there with
						// a radius of 20 * 2.5 = 50. The texture's corner at (60, 20) lands at
						// (300, 225).
						Circle{ 100, 50, 20 }.draw(ColorF{ 0.3, 0.9, 0.5 });
						Texture{ Checker() }.resized(10).draw(60, 20);
					} },
				{ "viewport-and-scissor",
					[] {
						Graphics2D::Internal::SetViewport(Rect{ 100, 50, 300, 200 });
						// The centre lies on the viewport's corner, so only the lower right
						// quarter of the circle is seen.
						Circle{ 0, 0, 80 }.draw(ColorF{ 1.0, 1.0, 0.0 });
						Graphics2D::Internal::SetViewport(none);
						Graphics2D::Internal::SetRasterizerState(RasterizerState::SolidCullNoneScissor);
						Graphics2D::SetScissorRect(Rect{ 450, 300, 120, 90 });
						// The scissor's farthest corner, (570, 300), is about 86 from the centre
						// and so inside the radius of 100. The result is a full cyan rectangle
						// with no curved edge.
						Circle{ 500, 350, 100 }.draw(ColorF{ 0.0, 1.0, 1.0 });
						Graphics2D::Internal::SetRasterizerState(RasterizerState::SolidCullNone);
					} },
				// Read before its second resolve: what the first resolve left (the clear), one colour.
				OneColour(TargetScene("multisampled-target-before-its-resolve",
					[] {
						IVelkorTexture& textures = *VELKOR_ENGINE(Texture);
						const RenderTexture rt{ detail::AssetIDTag{},
							textures.createMSRT(Point{ 16, 16 }, TextureFormat::R8G8B8A8_Unorm, false, false) };
						textures.clearRT(rt.id(), ColorF{ 0.0, 0.0, 0.0, 1.0 });
						// Resolves the clear, so that the readable texture has defined contents.
						// The white half is then drawn into the multisampled surface only, and no
						// resolve follows.
						textures.resolveMSRT(rt.id());
						R2D().setRenderTarget(rt);
						RectF{ 0, 0, 8, 16 }.draw(Palette::White);
						R2D().setRenderTarget(none);
						return rt;
					})),
			};
			AddFormatScenes(scenes);
			return scenes;
		}

		/// Alpha from 0 at the left edge to 1 at the right edge, in red, under the blend state that takes the larger
		/// alpha and keeps the colour, over white of alpha `destination`.
		PixelScene MaxBlendScene(std::string name, const double destination)
		{
			return TargetScene(std::move(name), [=] {
				const RenderTexture target{ Point{ 256, 4 }, ColorF{ 1.0, 1.0, 1.0, destination } };
				IVelkorRenderer2D& r2d = R2D();
				r2d.setRenderTarget(target);
				r2d.setBlendState(BlendState::FromValue(0xa72e220fu));
				const Float4 transparent{ 1.0f, 0.0f, 0.0f, 0.0f };
				const Float4 opaque{ 1.0f, 0.0f, 0.0f, 1.0f };
				// In the order top left, top right, bottom right, bottom left, so alpha changes
				// along x and not along y. Swapping the last two would twist the ramp.
				const Float4 colors[4] = { transparent, opaque, opaque, transparent };
				// Column x gets an alpha of about (x + 0.5) / 256. Over a destination of 0.5 the
				// left half keeps 0.5 and the ramp takes over from column 128; over 0 the whole
				// ramp is stored.
				r2d.addRect(FloatRect{ 0, 0, 256, 4 }, colors);
				r2d.setBlendState(BlendState::AlphaBlend);
				r2d.setRenderTarget(none);
				return target;
			});
		}

		// Scenes about what ends up inside a render texture. Some return the target itself and
		// others draw it into the frame; either way the target is unbound before it is read.
		std::vector<PixelScene> RenderTargetScenes()
		{
			return {
				OneColour(TargetScene("blending-keeps-the-targets-alpha",
					[] {
						const RenderTexture target{ Point{ 64, 64 }, ColorF{ 0.0, 0.0, 0.0, 0.0 } };
						R2D().setRenderTarget(target);
						RectF{ 0, 0, 64, 64 }.draw(ColorF{ 1.0, 0.0, 0.0, 0.5 });
						R2D().setRenderTarget(none);
						return target;
					})),
				TargetScene("opaque-and-translucent-over-half-alpha",
					[] {
						// One column per case over a target of alpha 0.5. Each state change starts a draw; the
						// translucent and the over-opaque columns share one, after two draws of vertices whose alpha
						// is 1.
						const RenderTexture target{ Point{ 80, 8 }, ColorF{ 0.2, 0.4, 0.6, 0.5 } };
						IVelkorRenderer2D& r2d = R2D();
						r2d.setRenderTarget(target);
						RectF{ 0, 0, 16, 8 }.draw(ColorF{ 1.0, 0.0, 0.0, 1.0 });
						// The columns at x = 16, 32 and 48 reach alpha 0.5 in three ways, by the
						// vertex, by this multiplier and by the add of -0.5 further down, so they
						// should look alike: half red over (0.2, 0.4, 0.6) gives (0.6, 0.2, 0.3).
						r2d.setColorMul(Float4{ 1.0f, 1.0f, 1.0f, 0.5f });
						RectF{ 32, 0, 16, 8 }.draw(ColorF{ 1.0, 0.0, 0.0, 1.0 });
						r2d.setColorMul(Float4{ 1.0f, 1.0f, 1.0f, 1.0f });
						RectF{ 16, 0, 16, 8 }.draw(ColorF{ 1.0, 0.0, 0.0, 0.5 });
						RectF{ 64, 0, 16, 8 }.draw(ColorF{ 1.0, 0.0, 0.0, 2.0 });
						r2d.setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, -0.5f });
						RectF{ 48, 0, 16, 8 }.draw(ColorF{ 1.0, 0.0, 0.0, 1.0 });
						r2d.setColorAdd(Float4{ 0.0f, 0.0f, 0.0f, 0.0f });
						r2d.setRenderTarget(none);
						return target;
					}),
				FloatTarget(TargetScene("alpha-above-one-into-a-float-target",
					[] {
						// A float target takes the source unclamped: alpha 2 adds red twice and takes the target away
						// once; the opaque rectangle in the same draw replaces the target either way.
						const RenderTexture target{ Point{ 32, 8 }, ColorF{ 0.2, 0.4, 0.6, 0.5 },
							TextureFormat::R32G32B32A32_Float };
						R2D().setRenderTarget(target);
						// Source * 2 + target * (1 - 2) gives red 2 - 0.2 = 1.8, green -0.4 and
						// blue -0.6, values only a float target can keep.
						RectF{ 0, 0, 16, 8 }.draw(ColorF{ 1.0, 0.0, 0.0, 2.0 });
						RectF{ 16, 0, 16, 8 }.draw(ColorF{ 0.5, 0.0, 0.0, 1.0 });
						R2D().setRenderTarget(none);
						return target;
					})),
				MaxBlendScene("max-blend-over-alpha-0", 0.0),
				MaxBlendScene("max-blend-over-alpha-half", 0.5),
				OneColour(TargetScene("srgb-target",
					[] {
						const RenderTexture target{ Point{ 16, 16 }, ColorF{ 0.0, 0.0, 0.0, 1.0 },
							TextureFormat::R8G8B8A8_Unorm_SRGB };
						R2D().setRenderTarget(target);
						// The target encodes on write, so linear 0.5 is stored as about 188 and
						// not 128.
						RectF{ 0, 0, 16, 16 }.draw(ColorF{ 0.5, 0.5, 0.5, 1.0 });
						R2D().setRenderTarget(none);
						return target;
					})),
				{ "render-texture",
					[] {
						const RenderTexture rt{ Point{ 200, 150 }, ColorF{ 0.1, 0.2, 0.3, 1.0 } };
						{
							// The block unbinds the target before rt is drawn below; a texture
							// cannot be sampled while it is being rendered into.
							const ScopedRenderTarget2D target{ rt };
							Circle{ 100, 75, 60 }.draw(ColorF{ 1.0, 0.5, 0.0 });
							RectF{ 10, 10, 50, 30 }.draw(ColorF{ 0.0, 0.0, 1.0, 0.5 });
						}
						rt.draw(20, 20);
						rt.scaled(1.7).draw(300, 200);
					} },
				{ "multisampled-target",
					[] {
						IVelkorTexture& textures = *VELKOR_ENGINE(Texture);
						const RenderTexture ms{ detail::AssetIDTag{},
							textures.createMSRT(Point{ 200, 150 }, TextureFormat::R8G8B8A8_Unorm, false, false) };
						textures.clearRT(ms.id(), ColorF{ 0.0, 0.0, 0.0, 1.0 });
						{
							const ScopedRenderTarget2D target{ ms };
							Circle{ 100, 75, 60 }.draw(ColorF{ 1.0, 1.0, 1.0 });
							Line{ 0, 0, 200, 150 }.draw(3, ColorF{ 1.0, 0.0, 0.0 });
						}
						// 2D draws are collected and submitted later, while the resolve acts at
						// once. Without this flush it would copy the cleared surface, before the
						// circle and the line reach it.
						Graphics2D::Flush();
						textures.resolveMSRT(ms.id());
						ms.draw(100, 100);
					} },
				{ "close-depths-in-a-target",
					[] {
						// Two squares 1e-6 apart in depth, the farther drawn last: the depth test keeps the nearer.
						const RenderTexture rt{ Point{ 200, 200 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm,
							true };
						IVelkorRenderer3D& r3d = Start3D(Float3{ 0, 0, -5 });
						// With the identity camera, z is stored as depth unchanged. Depth is
						// reversed, so the larger value, 0.500001, is the nearer one. A 16-bit
						// buffer, with steps of about 0.000015, could not tell the two apart.
						r3d.setCameraTransform(Float4x4::Identity(), Float3{ 0, 0, 0 });
						r3d.setRasterizerState(RasterizerState::SolidCullNone);
						r3d.setRenderTarget(rt);
						r3d.setViewport(Rect{ 0, 0, 200, 200 });
						r3d.addMesh(0, 6, ClipSquare(0.500001f, 0.8f), Diffuse(0, 0.5, 0));
						// Covers the whole target, so it remains as a red border around the green
						// square, which spans pixels 20 to 180.
						r3d.addMesh(0, 6, ClipSquare(0.5f), Diffuse(0.5, 0, 0));
						r3d.setRenderTarget(none);
						r3d.setViewport(none);
						rt.draw(100, 100);
					} },
				{ "box-in-a-target-with-depth", [] { BoxesInATargetWithDepth(Point{ 320, 240 }).draw(40, 30); } },
			};
		}

		/// Each engine pixel program over a 256 x 4 target, then the quad warp's two stages.
		void AddFormulaScenes(std::vector<PixelScene>& scenes)
		{
			for (const formula::Input& input : formula::Inputs())
			{
				// The captured input is a copy, as the list it comes from lasts only as long as
				// the loop. The program is loaded and the texels are uploaded when the scene is
				// drawn.
				PixelScene scene = TargetScene(input.scene, [=] {
					return formula::Draw(
						formula::Program(input.program), formula::Upload(input.texels()), input.uv, input.linear);
				});
				// One colour by their formulas: the vertex colour, and the curve of a grey texture.
				scene.uniform = ((input.scene == "formula-shape") || (input.scene == "formula-srgb-curve-of-grey"));
				if (input.program == "fullscreen_triangle")
				{
					scene.perBackEnd = "the Direct3D 11 program writes alpha 1, the OpenGL one the texture's alpha";
				}
				scenes.push_back(std::move(scene));
			}
			for (const bool bothStages : { false, true })
			{
				scenes.push_back(TargetScene(
					(bothStages ? "formula-quad-warp-both-stages" : "formula-quad-warp-pixel-stage"), [=] {
						// The identity warp; with both stages the warped position is the UV, mapped back to 0..1.
						VSQuadWarp vs;
						PSQuadWarp ps;
						if (bothStages)
						{
							// The vertex stage passes on positions in pixels, so the pixel stage
							// divides by the size: x = 128 of 256 becomes 0.5. With the pixel
							// stage alone the UV already runs from 0 to 1 and the default
							// transform stays.
							ps.uvTransform = Float4{ 1.0f / formula::W, 1.0f / formula::H, 0.0f, 0.0f };
						}
						IVelkorShader& shaders = *VELKOR_ENGINE(Shader);
						shaders.setQuadWarpCB(&vs, &ps);
						// Left empty for the pixel stage alone, in which case formula::Draw sets
						// no custom vertex shader.
						std::optional<VertexShader> vertex;
						if (bothStages)
						{
							vertex = shaders.getEngineVS(uint32(EngineVS::QuadWarp));
						}
						return formula::Draw(shaders.getEnginePS(uint32(EnginePS::QuadWarp)),
							formula::Upload(formula::Picture()), FloatRect{ 0, 0, 1, 1 }, false, vertex);
					}));
			}
		}

		// Engine filters and custom shaders, followed by the formula scenes. Sources and results
		// are separate textures, and a source is unbound before a filter reads it.
		std::vector<PixelScene> FilterScenes()
		{
			std::vector<PixelScene> scenes = {
				OneColour(TargetScene("down-sample-a-checkerboard",
					[] {
						Image checker{ 2, 2 };
						checker[Point{ 0, 0 }] = Color{ 0, 0, 0 };
						checker[Point{ 1, 0 }] = Color{ 255, 255, 255 };
						checker[Point{ 0, 1 }] = Color{ 255, 255, 255 };
						checker[Point{ 1, 1 }] = Color{ 0, 0, 0 };
						const Texture texture{ checker };
						// Cleared to red, a colour that no average of black and white gives, so a
						// pass that drew nothing would be noticed. The right result is a middle
						// grey.
						const RenderTexture half{ Point{ 1, 1 }, ColorF{ 1.0, 0.0, 0.0, 1.0 } };
						Shader::DownSample(texture(0, 0, 2, 2), half);
						return half;
					})),
				TargetScene("two-pass-gaussian-blur-of-a-point",
					[] {
						const RenderTexture source{ Point{ 32, 32 }, ColorF{ 0.0, 0.0, 0.0, 1.0 } };
						const RenderTexture internal{ Point{ 32, 32 }, ColorF{ 0.0, 0.0, 0.0, 1.0 } };
						const RenderTexture target{ Point{ 32, 32 }, ColorF{ 0.0, 0.0, 0.0, 1.0 } };
						R2D().setRenderTarget(source);
						RectF{ 16, 16, 1, 1 }.draw(Palette::White);
						R2D().setRenderTarget(none);
						// The first pass blurs along one axis into internal and the second along
						// the other into target, so the two must be different textures. The white
						// point spreads into a soft square patch around (16, 16).
						Shader::GaussianBlur(source(0, 0, 32, 32), internal, target, 9);
						return target;
					}),
				{ "down-sample",
					[] {
						const Texture texture{ Pattern() };
						const RenderTexture small{ Point{ 16, 16 }, ColorF{ 0, 0, 0, 1 } };
						Shader::DownSample(texture(0, 0, 64, 64), small);
						// Nearest sampling shows each of the 16 x 16 results as a block of 8
						// pixels, so the picture holds the filter's output and not a second
						// smoothing on top.
						Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
						small.scaled(8).draw(10, 10);
						Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampLinear);
					} },
				{ "gaussian-blur",
					[] {
						const RenderTexture source{ Point{ 64, 64 }, ColorF{ 0, 0, 0, 1 } };
						const RenderTexture internal{ Point{ 64, 64 }, ColorF{ 0, 0, 0, 1 } };
						const RenderTexture target{ Point{ 64, 64 }, ColorF{ 0, 0, 0, 1 } };
						{
							const ScopedRenderTarget2D scoped{ source };
							RectF{ 20, 20, 24, 8 }.draw(Palette::White);
							Circle{ 40, 44, 6 }.draw(ColorF{ 1.0, 0.3, 0.0 });
						}
						Shader::GaussianBlur(source(0, 0, 64, 64), internal, target, 13);
						// Blurs along x only and writes over internal, which the call before used
						// as its scratch texture. That is fine here because target is already
						// finished.
						Shader::GaussianBlur(source(0, 0, 64, 64), internal, Vec2{ 1, 0 }, 5);
						target.scaled(4).draw(10, 10);
						internal.scaled(4).draw(300, 10);
					} },
				{ "srgb-curve",
					[] {
						const Texture texture{ Pattern() };
						const ScopedCustomShader2D shader{ VELKOR_ENGINE(Shader)->getEnginePS(
							uint32(EnginePS::ApplySRGBCurve)) };
						texture.scaled(4).draw(10, 10);
					} },
				{ "user-hlsl-shader-with-a-constant-buffer-and-a-texture",
					[] {
						// The same draw in two frames' worth of time: the wave moves, the tint stays.
						const Texture texture{ Pattern() };
						const PixelShader wave = WavePixelShader();
						ConstantBuffer<WaveConstants> constants;
						constants->amplitude = 0.05f;
						constants->frequency = Float2{ 0.0f, 12.0f };
						constants->tint = Float4{ 1.0f, 0.8f, 0.6f, 1.0f };
						{
							const ScopedCustomShader2D custom{ wave };
							for (const float time : { 0.0f, 1.5f })
							{
								constants->time = time;
								// The block is set again after each change of time, so that each
								// of the two draws gets its own value. The count is in Float4:
								// WaveConstants is 32 bytes, which makes 2.
								Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, 1, constants.base(),
									reinterpret_cast<const Float4*>(&constants.read()), 2);
								// Draws at x = 20 and x = 320. Each picture is 64 * 4 = 256 wide,
								// so the first ends at 276 and the two do not touch.
								texture.scaled(4).draw(20 + time * 200, 20);
							}
						}
						// Drawn after the custom shader's scope ends, so it has to come out in its
						// plain colour, untouched by the wave program.
						RectF{ 500, 320, 200, 120 }.draw(ColorF{ 0.3, 0.9, 0.5 });
					} },
				{ "custom-shader-and-constant-buffer",
					[] {
						// The shape program as a user's own, reading a block the scene fills in place of the
						// engine's.
						const PixelShader ps = (HLSL{ U"/engine/shader/d3d11/shape.ps" } |
							GLSL{ U"/engine/shader/glsl/shape.frag", { { U"PSConstants2D", 0 } } })
												   .toPixelShader();
						ConstantBuffer<PSConstants2D> block;
						block->colorAdd = Float4{ -0.5f, 0.25f, 0.0f, 0.0f };
						RectF{ 20, 20, 200, 100 }.draw(ColorF{ 0.9, 0.3, 0.6 });
						{
							const ScopedCustomShader2D custom{ ps };
							// Passes the address of colorAdd with a count that covers the whole
							// struct, so colorAdd has to stay its first member and the struct a
							// whole number of Float4. The add turns (0.9, 0.3, 0.6) into (0.4,
							// 0.55, 0.6).
							Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, 0, block.base(),
								&block->colorAdd, uint32(sizeof(PSConstants2D) / sizeof(Float4)));
							RectF{ 250, 20, 200, 100 }.draw(ColorF{ 0.9, 0.3, 0.6 });
							Circle{ 600, 300, 80 }.draw(ColorF{ 0.7, 0.7, 0.7 });
						}
					} },
			};
			// Last: they leave the distance-field and internal constants set.
			AddFormulaScenes(scenes);
			return scenes;
		}

		/// A font registered once, so that its glyph cache outlives the frame that draws it.
		[[nodiscard]] FontAsset SceneFont(const StringView name, const FontMethod method, const int32 size)
		{
			// The first use registers it (a suite may have registered the same font under the name before).
			if (!FontAsset::IsRegistered(name))
			{
				// Registration happens only when the name is unknown, so method and size are
				// ignored for a name already in use. A different method or size therefore needs a
				// name of its own.
				static_cast<void>(FontAsset::Register(name, method, size, Typeface::Mplus_Light));
			}
			return FontAsset{ name };
		}

		// A path on the system, so the letter scenes need this font installed where the tests run.
		constexpr char32 DejaVuSans[] = U"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

		/// The UI font of the text suite: M PLUS 1p Light at 20 pixels, bitmap.
		[[nodiscard]] FontAsset UIFont()
		{
			return SceneFont(U"UIFontS", FontMethod::Bitmap, 20);
		}

		/// An "H" of DejaVu Sans at 40 pixels in a style, white at (100, 100).
		PixelScene LetterScene(std::string name, const FontMethod method, const TextStyle& style, const ColorF& background)
		{
			return OnBackground({ std::move(name),
									[=] {
										// Made anew at each draw, unlike the registered fonts of
										// SceneFont, so every draw builds its glyph from nothing.
										const Font font{ method, 40, DejaVuSans };
										font(U"H").draw(style, Vec2{ 100, 100 }, ColorF{ 1.0 });
									} },
				background);
		}

		// Bitmap, distance-field and emoji text. Most scenes set a plain background of their own,
		// so that the antialiased glyph edges blend with a known colour.
		std::vector<PixelScene> TextScenes()
		{
			return {
				OnBackground({ "ui-font-text",
								 [] { UIFont()(U"Body Settings 機体設定").draw(Vec2{ 10, 10 }, ColorF{ 1.0 }); } },
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				OnBackground({ "ui-font-text-at-30",
								 [] { UIFont()(U"Body Settings 機体設定").draw(30, Vec2{ 10, 10 }, ColorF{ 1.0 }); } },
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				OnBackground({ "ui-font-text-outline-style",
								 [] {
									 UIFont()(U"Body Settings 機体設定")
										 .draw(TextStyle::Outline(0.3, ColorF{ 1, 0, 0, 1 }), Vec2{ 10, 10 }, ColorF{ 1.0 });
								 } },
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				OnBackground({ "ui-font-text-cut-by-a-rectangle",
								 [] {
									 // The rectangle is one line high and 200 wide, too narrow for
									 // the sentence, so the text has to be cut within that line.
									 // The call's result is not needed for the picture.
									 const FontAsset font = UIFont();
									 static_cast<void>(
										 font(U"The quick brown fox jumps over the lazy dog again and again")
											 .draw(RectF{ 20, 20, 200, double(font.height()) }, ColorF{ 1.0 }));
								 } },
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				OnBackground({ "colour-emoji",
								 [] {
									 const Font emoji{ 109, U"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf" };
									 emoji(U"🍣").draw(Vec2{ 100, 100 }, ColorF{ 1, 0, 0, 1 });
								 } },
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				LetterScene("msdf-letter", FontMethod::MSDF, TextStyle{}, ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				LetterScene("msdf-letter-outline", FontMethod::MSDF, TextStyle::Outline(0.2, ColorF{ 0, 0, 0, 1 }),
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				LetterScene("msdf-letter-shadow", FontMethod::MSDF, TextStyle::Shadow(Vec2{ 3, 3 }, ColorF{ 0, 0, 0, 1 }),
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				LetterScene("msdf-letter-outline-shadow", FontMethod::MSDF,
					TextStyle::OutlineShadow(0.2, ColorF{ 0, 0, 0, 1 }, Vec2{ 3, 3 }, ColorF{ 0, 0, 0, 1 }),
					ColorF{ 0.0, 0.0, 0.0, 1.0 }),
				LetterScene("sdf-letter", FontMethod::SDF, TextStyle{}, ColorF{ 0.5, 0.5, 0.5, 1.0 }),
				LetterScene("sdf-letter-outline", FontMethod::SDF, TextStyle::Outline(0.2, ColorF{ 1, 0, 0, 1 }),
					ColorF{ 0.5, 0.5, 0.5, 1.0 }),
				LetterScene("sdf-letter-shadow", FontMethod::SDF, TextStyle::Shadow(Vec2{ 2, 2 }, ColorF{ 0, 0, 0, 1 }),
					ColorF{ 0.5, 0.5, 0.5, 1.0 }),

				{ "bitmap-text",
					[] {
						const FontAsset font = SceneFont(U"SceneBitmap", FontMethod::Bitmap, 24);
						font(U"Velkor Hovrix 0123").draw(20, 20, ColorF{ 1.0, 1.0, 1.0 });
						font(U"drone course").draw(20, 80, ColorF{ 1.0, 0.6, 0.2 });
					} },
				{ "distance-field-text",
					[] {
						const FontAsset font = SceneFont(U"SceneMSDF", FontMethod::MSDF, 32);
						font(U"Distance 42").draw(48, Vec2{ 20, 20 }, ColorF{ 0.9, 0.9, 1.0 });
					} },
			};
		}
	}

	namespace
	{
		/// The 800 × 600 scene kept at its size in a window of `size`, copied with `filter`.
		PixelScene LetterboxScene(const std::string& name, const Point size, const TextureFilter filter)
		{
			return PixelScene{ name,
				[=] {
					// The mode comes first, so that the window's resize further down leaves the
					// scene at 800 x 600. A 1920 x 1080 window then scales it by min(2.4, 1.8) =
					// 1.8 to 1440 x 1080, with bars of 240 at the sides; 1600 x 1600 gives 1600 x
					// 1200, with bars of 200 above and below.
					Scene::SetResizeMode(ResizeMode::Keep);
					Scene::Resize(800, 600);
					Scene::SetLetterbox(Color{ LetterboxBars[0], LetterboxBars[1], LetterboxBars[2] });
					VELKOR_ENGINE(Renderer)->SetSceneTextureFilter(filter);
					static_cast<void>(Window::ResizeActual(size));
					Texture{ Pattern() }.resized(300).draw(20, 20);
					Circle{ 600, 300, 150 }.draw(ColorF{ 0.3, 0.6, 0.9 });
					Line{ 0, 599.5, 800, 0.5 }.draw(1, ColorF{ 1.0, 1.0, 0.0 });
				},
				false, true };
		}

		/// A scene of `sceneSize` in the 800 × 600 window, scaled by a fraction so that its bars end inside a
		/// pixel. Its first and last rows and columns have colours of their own, so that a copy a pixel off shows;
		/// no colour drawn, nor a blend of them, is the bars' colour.
		PixelScene FractionalLetterboxScene(const std::string& name, const Point sceneSize, const TextureFilter filter)
		{
			PixelScene scene{ name,
				[=] {
					Scene::SetResizeMode(ResizeMode::Keep);
					Scene::Resize(sceneSize);
					Scene::SetLetterbox(Color{ LetterboxBars[0], LetterboxBars[1], LetterboxBars[2] });
					VELKOR_ENGINE(Renderer)->SetSceneTextureFilter(filter);
					// The scale is the smaller of the two ratios. A scene of 330 x 225 is scaled
					// by 800 / 330 to a height of about 545.5, which leaves bars of about 27.3
					// rows; 333 x 250 is scaled by 2.4 to 799.2 wide, with bars of 0.4 of a pixel.
					static_cast<void>(Window::ResizeActual(800, 600));
					const double w = sceneSize.x;
					const double h = sceneSize.y;
					RectF{ 0, 0, w, 1 }.draw(ColorF{ 1.0, 0.25, 0.25 });
					RectF{ 0, (h - 1), w, 1 }.draw(ColorF{ 0.25, 1.0, 0.25 });
					// Starts at row 1 and is two rows shorter than the scene, so the corners
					// belong to the top and bottom rows and no edge colour is drawn over another.
					RectF{ 0, 1, 1, (h - 2) }.draw(ColorF{ 0.25, 0.25, 1.0 });
					RectF{ (w - 1), 1, 1, (h - 2) }.draw(ColorF{ 1.0, 1.0, 0.25 });
					Circle{ (w / 2), (h / 2), (std::min(w, h) / 3) }.draw(ColorF{ 0.3, 0.6, 0.9 });
					Line{ 1, 1, (w - 1), (h - 1) }.draw(1, ColorF{ 0.9, 0.9, 0.9 });
				},
				false, true };
			// Linear filtering blends neighbouring texels and may round differently by one step,
			// while nearest copies a texel as it is and gets no tolerance.
			scene.windowTolerance = ((filter == TextureFilter::Linear) ? 1 : 0);
			return scene;
		}

		// Each scene sets the scene size, resize mode, bar colour, filter and window size itself
		// and restores none of them, so these settings stay in force after the group has run.
		std::vector<PixelScene> LetterboxScenes()
		{
			return {
				LetterboxScene("wide-linear", Point{ 1920, 1080 }, TextureFilter::Linear),
				LetterboxScene("wide-nearest", Point{ 1920, 1080 }, TextureFilter::Nearest),
				LetterboxScene("tall-linear", Point{ 1600, 1600 }, TextureFilter::Linear),
				LetterboxScene("tall-nearest", Point{ 1600, 1600 }, TextureFilter::Nearest),
				FractionalLetterboxScene("fraction-rows-linear", Point{ 330, 225 }, TextureFilter::Linear),
				FractionalLetterboxScene("fraction-rows-nearest", Point{ 330, 225 }, TextureFilter::Nearest),
				FractionalLetterboxScene("fraction-columns-linear", Point{ 225, 330 }, TextureFilter::Linear),
				FractionalLetterboxScene("fraction-columns-nearest", Point{ 225, 330 }, TextureFilter::Nearest),
				FractionalLetterboxScene("fraction-odd-linear", Point{ 333, 250 }, TextureFilter::Linear),
			};
		}
	}

	namespace
	{
		// Written as a fraction of 255 so that the background is exactly the byte value 128.
		constexpr double PrintGrey = 128 / 255.0;

		/// The print overlay emptied, with `composition` as the input method's text: what an overlay scene starts
		/// from (the overlay keeps its lines from frame to frame).
		IVelkorPrint& StartPrint(const String& composition)
		{
			IVelkorPrint& print = *VELKOR_ENGINE(Print);
			// Clears the lines before setting the composition, so an overlay scene shows only what
			// it adds itself. An empty composition also removes one left by an earlier scene.
			ClearPrint();
			print.setEditingText(composition);
			return print;
		}

		/// A print scene on grey: the overlay drawn over the frame.
		PixelScene PrintScene(std::string name, std::function<void()> draw)
		{
			PixelScene scene = OnBackground({ std::move(name), std::move(draw) },
				ColorF{ PrintGrey, PrintGrey, PrintGrey, 1.0 });
			// Asks for the print overlay on top of the frame; lines the draw function prints show
			// up only there.
			scene.overlay = true;
			return scene;
		}

		/// Four glyphs and a letter of the GUI font at whole pixels, 30 apart, white on black.
		PixelScene GuiFontScene(std::string name, const FontMethod method)
		{
			return OnBackground({ std::move(name),
									[=] {
										const Font font{ method, 20, Typeface::CJK_Regular_JP };
										const String text = U"機体設定S";
										for (std::size_t i = 0; i < text.size(); ++i)
										{
											// Each character is drawn by itself at x = 20, 50, 80,
											// 110 and 140. Drawn as one string, the font's
											// advances could place later glyphs at fractions of a
											// pixel.
											font(String{ text[i] }).draw(Vec2{ 20.0 + 30 * i, 40 }, ColorF{ 1.0 });
										}
									} },
				ColorF{ 0.0, 0.0, 0.0, 1.0 });
		}

		// Puts a widget on black. The values a widget edits are locals of its draw function, so
		// each run starts from the same state, and the widget's result is discarded.
		PixelScene WidgetScene(std::string name, std::function<void()> draw)
		{
			return OnBackground({ std::move(name), std::move(draw) }, ColorF{ 0.0, 0.0, 0.0, 1.0 });
		}

		// Widgets, the GUI font and the print overlay: the children embed the GUI font for them.
		std::vector<PixelScene> GuiScenes()
		{
			return {
				GuiFontScene("gui-font-kanji-bitmap", FontMethod::Bitmap),
				GuiFontScene("gui-font-kanji-msdf", FontMethod::MSDF),
				WidgetScene("slider",
					[] {
						// A quarter of the way along the range from 0 to 10, so the knob stands
						// clear of both ends.
						double v = 2.5;
						static_cast<void>(SimpleGUI::Slider(U"Speed", v, 0, 10, Vec2{ 100, 100 }, 80, 200));
					}),
				WidgetScene("colour-picker",
					[] {
						HSV hsv{ 0, 0, 1 };
						static_cast<void>(SimpleGUI::ColorPicker(hsv, Vec2{ 100, 100 }));
					}),
				WidgetScene("colour-picker-disabled",
					[] {
						HSV hsv{ 0, 0, 1 };
						static_cast<void>(SimpleGUI::ColorPicker(hsv, Vec2{ 100, 100 }, false));
					}),
				WidgetScene("text-box",
					[] {
						TextEditState state{ U"Hovrix 機体" };
						static_cast<void>(SimpleGUI::TextBox(state, Vec2{ 100, 100 }));
					}),
				// Last: the overlay keeps its lines.
				PrintScene("print-font-without-the-overlay",
					[] {
						// StartPrint empties the overlay and is used here only for its font, so
						// the text in the picture comes from the 2D draw and can be held against
						// the overlay's own rendering of the same word.
						const DrawableText text{ StartPrint(U"").getFont(), U"Hello" };
						text.draw(RectF{ 10, 10, 780, 65536 }, ColorF{ 1.0 });
					}),
				PrintScene("print-overlay-text",
					[] {
						static_cast<void>(StartPrint(U""));
						Print << U"Hello";
					}),
				OneColour(PrintScene("print-idle-composition", [] { static_cast<void>(StartPrint(U"kai")); })),
				PrintScene("print-composition",
					[] {
						static_cast<void>(StartPrint(U"kai"));
						// The composition alone leaves the overlay blank, as the idle scene above
						// records by being one colour. Writing a single space gives the overlay a
						// line, and the composition appears with it.
						Print::Write(U" ");
					}),
			};
		}
	}

	// Builds the list anew on each call, so a caller may change or move its scenes freely. The
	// order within a list matters to anyone running a whole group, because later scenes may leave
	// states or sizes behind. An unknown group gives an empty list and no error.
	std::vector<PixelScene> PixelScenesOf(const std::string& group)
	{
		if (group == "gui")
		{
			return GuiScenes();
		}
		if (group == "letterbox")
		{
			return LetterboxScenes();
		}
		if (group == "shapes")
		{
			return ShapeScenes();
		}
		if (group == "3d")
		{
			return Scenes3D();
		}
		if (group == "sprites")
		{
			return SpriteScenes();
		}
		if (group == "render-targets")
		{
			return RenderTargetScenes();
		}
		if (group == "filters")
		{
			return FilterScenes();
		}
		if (group == "text")
		{
			return TextScenes();
		}
		return {};
	}

	// Builds the whole group and moves the first scene of that name out of it. The group is part
	// of the key because names repeat between groups: "lines" exists in both "shapes" and "3d". An
	// unknown group ends in the same exception as an unknown name, since its list is empty.
	PixelScene PixelSceneOf(const std::string& group, const std::string& name)
	{
		for (PixelScene& scene : PixelScenesOf(group))
		{
			if (scene.name == name)
			{
				return std::move(scene);
			}
		}
		throw std::out_of_range{ "no pixel scene " + group + "/" + name };
	}
}
