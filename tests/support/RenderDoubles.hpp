/*
 * Lets front-end code run against an engine whose components record what they are asked to do.
 * RenderTestEngine fills a factory table with the doubles, builds a VelkorEngine from it and casts
 * the components back to their concrete types, so tests can set inputs and read logs.
 * LoggingRenderer2D records a call and then forwards it to its base, while the texture, shader and
 * renderer doubles answer from their own fields. Renderer and cursor transform setters also share
 * one static event list, which shows their order relative to each other.
 */
#pragma once
#include <functional>
// Recording doubles of the render components and an engine built around them: the 2D renderer base over the fake
// vertex batch (with a log of the textured and shape calls that the front ends make), a texture component that
// keeps size, format, desc and kind per ID and logs every call, a shader component, a renderer with a settable
// scene size and kind, and an asset monitor that counts.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <map>
#include <atomic>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/engine/IVelkorAssetMonitor.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/image/Image.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/CMouse.hpp"
#include "engine/window/CCursor_Null.hpp"
#include "engine/render/shader/ConstantBufferBase.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "support/AssetIDs.hpp"
#include "support/RecorderSnapshot.hpp"
#include "support/TestRenderer2D.hpp"

namespace vlk::test
{
	/// The transform setters of the 2D renderer and the cursor doubles, in call order.
	inline std::vector<std::string>& TransformEvents()
	{
		// One list for the whole process, so entries outlive the engine that made them; the
		// RenderTestEngine constructor empties it as its last step.
		static std::vector<std::string> events;
		return events;
	}

	/// Each edge equal up to float rounding.
	inline void ExpectRect(const FloatRect& a, const FloatRect& b)
	{
		EXPECT_FLOAT_EQ(a.left, b.left);
		EXPECT_FLOAT_EQ(a.top, b.top);
		EXPECT_FLOAT_EQ(a.right, b.right);
		EXPECT_FLOAT_EQ(a.bottom, b.bottom);
	}

	inline std::string SizeText(const Point& size)
	{
		return std::to_string(size.x) + "x" + std::to_string(size.y);
	}

	/// A texture component over a map of entries. Queries of an ID it never issued answer as for the null
	/// texture (16 x 16) and add nothing.
	class FakeTexture : public IVelkorTexture
	{
	public:
		// Records which creation path made an entry. It decides whether fills succeed: fillable()
		// accepts Dynamic entries and refuses the rest.
		enum class Kind
		{
			Image,
			Dynamic,
			Render,
			MSRender
		};

		struct Entry
		{
			Point size;
			TextureFormat format;
			TextureDesc desc = TextureDesc::Unmipped;
			Kind kind = Kind::Image;
			bool depth = false;
		};

		// Also the answer for ID 0 and for an ID that has been released, since neither has an
		// entry.
		static constexpr Point NullSize{ 16, 16 };

		// IDs only count upwards and release() erases the entry, so a released ID is not handed
		// out again.
		std::map<TextureID, Entry> entries;

		/// Every call in order, e.g. "createRT 256x128 fmt 1 depth 0 mip 1 -> 3".
		std::vector<std::string> calls;

		// While set, the creations that go through created() log "-> 0" and return 0 without using
		// up an ID. add() ignores it.
		bool failCreations = false;

		/// Fills without waiting fail while set.
		bool busy = false;

		/// The calls other than the four queries (size, desc, format, depth).
		[[nodiscard]] std::vector<std::string> changes() const
		{
			std::vector<std::string> result;
			for (const auto& c : calls)
			{
				// Matches on the start of the logged text, so "getSize 3" is dropped and "fill 3
				// color wait 1" is kept. A new query whose log text starts differently would show
				// up in the result.
				if (!c.starts_with("getSize") && !c.starts_with("getDesc") && !c.starts_with("getFormat") &&
					!c.starts_with("hasDepth"))
				{
					result.push_back(c);
				}
			}
			return result;
		}

		/// Adds an entry directly (no call logged).
		TextureID add(const Point& size, const Kind kind = Kind::Image,
			const TextureFormat format = TextureFormat::R8G8B8A8_Unorm, const TextureDesc desc = TextureDesc::Unmipped)
		{
			// Taking the ID and inserting the entry happen under one lock. Neither failCreations
			// nor the size is checked here, so a test can set up an entry that the create calls
			// would refuse.
			const std::scoped_lock lock{ m_mutex };
			const TextureID id = m_nextID++;
			entries[id] = Entry{ size, format, desc, kind, false };
			return id;
		}

		void updateAsyncTextureLoad(const std::size_t maxUpdate) override
		{
			log("updateAsyncTextureLoad " + std::to_string(maxUpdate));
		}

		[[nodiscard]] std::size_t getTextureCount() const override
		{
			const std::scoped_lock lock{ m_mutex };
			// The extra one stands for the null texture, which has no entry, so an empty map gives
			// 1.
			return entries.size() + 1;
		}

		TextureID create(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc) override
		{
			// An empty image is refused with ID 0. The mipmap images are only counted in the log
			// text, and the entry keeps just the size of the main image.
			return created("create " + SizeText(image.size()) + " mips " + std::to_string(mipmaps.size()) + " desc " +
					std::to_string(int(desc)),
				!image.isEmpty(), Entry{ image.size(), ImageFormat(desc), desc, Kind::Image, false });
		}

		TextureID create(const Image& image, const TextureDesc desc) override
		{
			return created("create " + SizeText(image.size()) + " desc " + std::to_string(int(desc)), !image.isEmpty(),
				Entry{ image.size(), ImageFormat(desc), desc, Kind::Image, false });
		}

		TextureID createDynamic(
			const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc) override
		{
			// Both sides must be positive, so a size of 0x10 logs "-> 0" and adds nothing. Only
			// the red component of the fill colour reaches the log.
			return created("createDynamic " + SizeText(size) + " color " + std::to_string(color.r) + " fmt " +
					std::to_string(format.index()) + " desc " + std::to_string(int(desc)),
				(0 < size.x) && (0 < size.y), Entry{ size, format, desc, Kind::Dynamic, false });
		}

		TextureID createDynamic(const Point& size, const void* pData, const uint32 stride, const TextureFormat& format,
			const TextureDesc desc) override
		{
			// Null data passes with any stride. Otherwise a row must fit: a width of 10 at 4 bytes
			// a pixel needs a stride of at least 40. A negative width is clamped to 0 before the
			// conversion to uint64, where it would wrap to a huge number, and the product is
			// formed in 64 bits so that it cannot overflow at 32.
			const bool strideFits =
				(!pData) || (uint64{ stride } >= (uint64(std::max(size.x, 0)) * format.pixelSize()));
			return created("createDynamic " + SizeText(size) + (pData ? " data" : " null") + " stride " +
					std::to_string(stride) + " fmt " + std::to_string(format.index()) + " desc " +
					std::to_string(int(desc)),
				(0 < size.x) && (0 < size.y) && strideFits, Entry{ size, format, desc, Kind::Dynamic, false });
		}

		// The four overloads that start from existing pixels log the call and return 0 whatever
		// the input; no entry is made for them.
		TextureID createRT(const Grid<Float4>&, bool, bool) override { return logged("createRT Float4"); }

		TextureID createRT(const Grid<Float2>&, bool, bool) override { return logged("createRT Float2"); }

		TextureID createRT(const Grid<float>&, bool, bool) override { return logged("createRT float"); }

		TextureID createRT(const Image&, bool, bool) override { return logged("createRT Image"); }

		TextureID createRT(
			const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap) override
		{
			// Builds the desc from two bits: an sRGB format adds 1 and mipmaps add 2, so an sRGB
			// target with mipmaps gets 3. This depends on the numeric order of the TextureDesc
			// values.
			const TextureDesc desc = TextureDesc(uint8(format.isSRGB()) + (hasMipMap ? 2 : 0));
			return created("createRT " + SizeText(size) + " fmt " + std::to_string(format.index()) + " depth " +
					std::to_string(hasDepth) + " mip " + std::to_string(hasMipMap),
				(0 < size.x) && (0 < size.y), Entry{ size, format, desc, Kind::Render, hasDepth });
		}

		TextureID createMSRT(
			const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap) override
		{
			// The log text holds only the size. Format and depth are kept in the entry, and the
			// desc is 0 or 2 depending on mipmaps alone.
			return created("createMSRT " + SizeText(size), (0 < size.x) && (0 < size.y),
				Entry{ size, format, TextureDesc(hasMipMap ? 2 : 0), Kind::MSRender, hasDepth });
		}

		void release(const TextureID id) override
		{
			// Held across both steps so that other threads see the log line and the erase
			// together; log() locks the same mutex again, which is why it is recursive. Releasing
			// an unknown ID is logged and changes nothing else.
			const std::scoped_lock lock{ m_mutex };
			log("release " + std::to_string(id));
			entries.erase(id);
		}

		[[nodiscard]] Point getSize(const TextureID id) const override
		{
			// Logged before the lookup, so a query of an unknown ID appears in the log as well.
			log("getSize " + std::to_string(id));
			const Entry* e = find(id);
			return (e ? e->size : NullSize);
		}

		[[nodiscard]] TextureDesc getDesc(const TextureID id) const override
		{
			log("getDesc " + std::to_string(id));
			const Entry* e = find(id);
			return (e ? e->desc : TextureDesc::Unmipped);
		}

		[[nodiscard]] TextureFormat getFormat(const TextureID id) const override
		{
			log("getFormat " + std::to_string(id));
			const Entry* e = find(id);
			return (e ? e->format : TextureFormat::R8G8B8A8_Unorm);
		}

		[[nodiscard]] bool hasDepth(const TextureID id) const override
		{
			log("hasDepth " + std::to_string(id));
			const Entry* e = find(id);
			// An unknown ID counts as having no depth.
			return (e && e->depth);
		}

		bool fill(const TextureID id, const void*, const uint32 stride, const bool wait) override
		{
			log("fill " + std::to_string(id) + " stride " + std::to_string(stride) + " wait " + std::to_string(wait));
			// The pixels and the stride are not examined or stored; the result depends only on the
			// entry's kind and on busy.
			return fillable(id, wait);
		}

		bool fill(const TextureID id, const ColorF&, const bool wait) override
		{
			log("fill " + std::to_string(id) + " color wait " + std::to_string(wait));
			return fillable(id, wait);
		}

		bool fillRegion(
			const TextureID id, const void*, const uint32 stride, const Rect& rect, const bool wait) override
		{
			log("fillRegion " + std::to_string(id) + " stride " + std::to_string(stride) + " rect " + RectText(rect) +
				" wait " + std::to_string(wait));
			return fillable(id, wait);
		}

		bool fillRegion(const TextureID id, const ColorF&, const Rect& rect) override
		{
			log("fillRegion " + std::to_string(id) + " color rect " + RectText(rect));
			// This overload has no wait argument and passes true, so busy cannot make it fail.
			return fillable(id, true);
		}

		void clearRT(const TextureID id, const ColorF& color) override
		{
			// The ID is not looked up, so clearing a texture that does not exist is logged like
			// any other clear.
			log("clearRT " + std::to_string(id) + " " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
				std::to_string(color.b) + "," + std::to_string(color.a));
		}

		void generateMips(const TextureID id) override { log("generateMips " + std::to_string(id)); }

		// The readRT overloads leave the output argument untouched and write the same text, so the
		// log does not show which of them was called.
		void readRT(const TextureID id, Grid<Float4>&) override { log("readRT " + std::to_string(id)); }

		void readRT(const TextureID id, Grid<Float2>&) override { log("readRT " + std::to_string(id)); }

		void readRT(const TextureID id, Grid<float>&) override { log("readRT " + std::to_string(id)); }

		void readRT(const TextureID id, Image&) override { log("readRT " + std::to_string(id)); }

		void resolveMSRT(const TextureID id) override { log("resolveMSRT " + std::to_string(id)); }

		void init() override { log("init"); }

	private:
		// Starts at 1 because 0 is what a failed creation returns.
		TextureID m_nextID = 1;

		// Textures are made on asynchronous loading threads too.
		mutable std::recursive_mutex m_mutex;

		void log(std::string call) const
		{
			const std::scoped_lock lock{ m_mutex };
			// The const queries log too, and calls is not mutable, hence the cast. It is valid as
			// long as the FakeTexture object itself was not defined const.
			const_cast<FakeTexture*>(this)->calls.push_back(std::move(call));
		}

		[[nodiscard]] const Entry* find(const TextureID id) const
		{
			const std::scoped_lock lock{ m_mutex };
			const auto it = entries.find(id);
			// Elements of a std::map keep their address when others are added or erased, so the
			// pointer outlives the lock. It becomes invalid once this ID is released.
			return (it == entries.end()) ? nullptr : &it->second;
		}

		[[nodiscard]] static TextureFormat ImageFormat(const TextureDesc desc)
		{
			// Textures made from an image are 8-bit RGBA here, and the desc alone selects the sRGB
			// variant.
			return detail::IsSRGB(desc) ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm;
		}

		[[nodiscard]] static std::string RectText(const Rect& r)
		{
			return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
				std::to_string(r.h);
		}

		// The common end of the creation calls: checks, assigns the ID, stores the entry and
		// completes the log line with the result. The caller has already worked out valid from its
		// own arguments.
		TextureID created(std::string call, const bool valid, const Entry& entry)
		{
			// Keeps ID, entry and log line in step when several threads create at once, so the
			// order of the log matches the order of the IDs.
			const std::scoped_lock lock{ m_mutex };
			// Leaves before m_nextID is touched. If the first creation fails and the second
			// succeeds, the log reads "-> 0" and then "-> 1".
			if (failCreations || !valid)
			{
				log(call + " -> 0");
				return 0;
			}
			const TextureID id = m_nextID++;
			entries[id] = entry;
			log(call + " -> " + std::to_string(id));
			return id;
		}

		// For creation calls that this double does not carry out; the 0 is the same result a
		// failed creation gives.
		TextureID logged(std::string call)
		{
			log(call + " -> 0");
			return 0;
		}

		[[nodiscard]] bool fillable(const TextureID id, const bool wait) const
		{
			const Entry* e = find(id);
			// Needs a known Dynamic entry, and either wait or an idle texture. With busy set, a
			// fill with wait false fails and the same fill with wait true succeeds.
			return e && (e->kind == Kind::Dynamic) && (wait || !busy);
		}
	};

	/// A shader component that issues IDs from 1 and logs each call; the engine shaders are IDs 1000 + index
	/// (vertex) and 2000 + index (pixel).
	class FakeShader : public IVelkorShader
	{
	public:
		std::vector<std::string> calls;

		// Makes each create call return ID 0; the call is still logged and the ID counter stays
		// where it is.
		bool failCreations = false;

		FakeShader()
		{
			// Gives one vertex shader with ID 1000 and, below, six pixel shaders with IDs 2000 to
			// 2005. These ranges sit far above the IDs that created() counts up from 1, so the two
			// kinds are easy to tell apart in the log.
			for (uint32 i = 0; i < 1; ++i)
			{
				m_engineVS.push_back(WithID<VertexShader>(1000 + i));
			}
			for (uint32 i = 0; i < 6; ++i)
			{
				m_enginePS.push_back(WithID<PixelShader>(2000 + i));
			}
		}

		~FakeShader() override
		{
			// The engine handles release into this object: drop them while it is whole.
			m_engineVS.clear();
			m_enginePS.clear();
		}

		void init() override { calls.push_back("init"); }

		VertexShaderID createVSFromFile(
			const StringView path, const StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override
		{
			return created("createVSFromFile", path, entryPoint, bindings);
		}

		VertexShaderID createVSFromSource(
			const StringView source, const StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override
		{
			return created("createVSFromSource", source, entryPoint, bindings);
		}

		PixelShaderID createPSFromFile(
			const StringView path, const StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override
		{
			return created("createPSFromFile", path, entryPoint, bindings);
		}

		PixelShaderID createPSFromSource(
			const StringView source, const StringView entryPoint, const Array<ConstantBufferBinding>& bindings) override
		{
			return created("createPSFromSource", source, entryPoint, bindings);
		}

		void releaseVS(const VertexShaderID id) override { calls.push_back("releaseVS " + std::to_string(id)); }

		void releasePS(const PixelShaderID id) override { calls.push_back("releasePS " + std::to_string(id)); }

		void setVS(const VertexShaderID id) override { calls.push_back("setVS " + std::to_string(id)); }

		void setPS(const PixelShaderID id) override { calls.push_back("setPS " + std::to_string(id)); }

		// The same buffer is returned for every ID of either stage, and nothing here ever writes
		// bytes into it.
		const ByteBuffer& getBytecodeVS(VertexShaderID) const override { return m_bytes; }

		const ByteBuffer& getBytecodePS(PixelShaderID) const override { return m_bytes; }

		void setConstantBufferVS(const uint32 slot, const ConstantBufferBase&) override
		{
			calls.push_back("setConstantBufferVS " + std::to_string(slot));
		}

		void setConstantBufferPS(const uint32 slot, const ConstantBufferBase&) override
		{
			calls.push_back("setConstantBufferPS " + std::to_string(slot));
		}

		// at() throws std::out_of_range for an index without a shader, so only index 0 is valid
		// here and 0 to 5 for the pixel shaders.
		const VertexShader& getEngineVS(const uint32 index) const override { return m_engineVS.at(index); }

		const PixelShader& getEnginePS(const uint32 index) const override { return m_enginePS.at(index); }

		void setQuadWarpCB(const void*, const void*) override { calls.push_back("setQuadWarpCB"); }

	private:
		// Vertex and pixel shaders draw from one counter: a vertex shader created first gets 1 and
		// a pixel shader after it gets 2.
		uint64 m_nextID = 1;

		ByteBuffer m_bytes;

		std::vector<VertexShader> m_engineVS;

		std::vector<PixelShader> m_enginePS;

		// Builds one line per creation, for example "createVSFromFile a.hlsl entry 'VS' Params=1
		// -> 1". For the FromSource calls the text is the whole source. An empty binding list adds
		// nothing between the entry point and the arrow.
		uint64 created(const char* op, const StringView text, const StringView entryPoint,
			const Array<ConstantBufferBinding>& bindings)
		{
			std::string call =
				std::string{ op } + " " + String{ text }.toUTF8() + " entry '" + String{ entryPoint }.toUTF8() + "'";
			for (const auto& b : bindings)
			{
				call += " " + b.name.toUTF8() + "=" + std::to_string(b.index);
			}
			// A failed creation does not advance the counter, so later IDs do not depend on how
			// many failures came before.
			const uint64 id = (failCreations ? 0 : m_nextID++);
			calls.push_back(call + " -> " + std::to_string(id));
			return id;
		}
	};

	/// A renderer with a settable scene size and kind that stores what the setters give and logs every slot the
	/// scene front end reaches.
	class FakeRenderer : public IVelkorRenderer
	{
	public:
		// Returned by sceneBufferSize() and overwritten by Resize(), so a test can set it directly
		// or through the interface. Setting it directly leaves no log line.
		Point sceneSize{ 800, 600 };

		// Read on each rendererKind() call, so a change takes effect at the next query.
		RendererKind kind = RendererKind::OpenGL;

		ResizeMode resizeMode = ResizeMode::Virtual;

		ColorF background = Scene::DefaultBackgroundColor;

		ColorF letterbox = Scene::DefaultLetterBoxColor;

		// Handed out as it stands. The 1600 x 1200 rectangles are twice the default sceneSize of
		// 800 x 600, in line with the 2.0, but Resize() does not recompute them; a test with
		// another scene size sets its own.
		LetterboxComposition composition{ 2.0f, RectF{ 10, 20, 1600, 1200 }, Rect{ 10, 20, 1600, 1200 } };

		// Mutable because the const getters log as well.
		mutable std::vector<std::string> calls;

		uint8 rendererKind() const override { return RendererKindByte(kind); }

		void init() override {}

		StringView getName() const override { return U"Fake"; }

		void beginFrame() override {}

		void flush() override {}

		// Reports success without presenting anything. Like the other members with fixed answers,
		// it leaves no trace in calls.
		bool present() override { return true; }

		void SetVSyncEnabled(bool) override {}

		bool IsVSyncEnabled() const override { return true; }

		bool requestCapture() override { return false; }

		const Image& capturedImage() const override { return m_image; }

		void SetResizeMode(const ResizeMode mode) override
		{
			calls.push_back("SetResizeMode");
			resizeMode = mode;
		}

		ResizeMode GetResizeMode() const override
		{
			calls.push_back("GetResizeMode");
			return resizeMode;
		}

		void Resize(const Point& size) override
		{
			calls.push_back("Resize " + SizeText(size));
			// Takes over the size without a check and leaves resizeMode alone.
			sceneSize = size;
		}

		Point sceneBufferSize() const override
		{
			calls.push_back("sceneBufferSize");
			return sceneSize;
		}

		void SetSceneTextureFilter(TextureFilter) override {}

		TextureFilter GetSceneTextureFilter() const override { return TextureFilter::Linear; }

		void SetBackground(const ColorF& color) override
		{
			calls.push_back("SetBackground");
			background = color;
		}

		const ColorF& GetBackground() const override
		{
			calls.push_back("GetBackground");
			// Returns a reference to the public field, so a later SetBackground() shows through a
			// reference that the caller kept.
			return background;
		}

		void SetLetterbox(const ColorF& color) override
		{
			calls.push_back("SetLetterbox");
			letterbox = color;
		}

		const ColorF& GetLetterBox() const override
		{
			calls.push_back("GetLetterBox");
			return letterbox;
		}

		LetterboxComposition getLetterboxComposition() const override
		{
			calls.push_back("getLetterboxComposition");
			return composition;
		}

		void updateSceneSize() override {}

	private:
		Image m_image;
	};

	// Keeps two running totals that nothing in the class resets, so a test that cares about one
	// operation compares the values before and after it. The atomics let loading threads count
	// without a lock.
	class CountingAssetMonitor : public IVelkorAssetMonitor
	{
	public:
		// Counted from asynchronous loading threads too.
		std::atomic<int> created = 0;

		std::atomic<int> released = 0;

		bool update() override { return true; }

		void setWarningEnabled(bool) override {}

		void onAssetCreated() override { ++created; }

		void onAssetReleased() override { ++released; }
	};

	/// The 2D renderer base over the fake vertex batch, logging what the front ends hand to it.
	class LoggingRenderer2D : public TestRenderer2D
	{
	public:
		// One entry per addTexturedRect call, from either overload. The single-colour overload
		// stores its colour four times, so colors can be read the same way in both cases and
		// cornerColors tells which overload was used.
		struct TexturedRect
		{
			TextureID texture = 0;
			FloatRect rect;
			FloatRect uv;
			std::array<Float4, 4> colors{};
			bool cornerColors = false;
			/// The renderer's state when the call came.
			RecorderSnapshot state;
		};

		// Unlike TexturedRect, this keeps no renderer state, so a test that needs blend or sampler
		// values has to read the recorder itself.
		struct TexturedQuadCall
		{
			TextureID texture = 0;
			FloatQuad quad;
			FloatRect uv;
			Float4 color;
		};

		// The colour is passed on to the base but not kept here.
		struct TexturedCircleCall
		{
			TextureID texture = 0;
			Circle circle;
			FloatRect uv;
		};

		// The corner parameters w, h and r are stored as given, beside the full rectangle; the
		// colour is not kept.
		struct TexturedRoundRectCall
		{
			TextureID texture = 0;
			FloatRect rect;
			float w = 0, h = 0, r = 0;
			FloatRect uv;
		};

		struct CircleFrame
		{
			Float2 center;
			float rInner = 0;
			float thickness = 0;
			// The inner colour only; the outer one is forwarded without being logged.
			Float4 color;
			/// Local × camera when the call came.
			Mat3x2 transform;
		};

		struct QuadCall
		{
			FloatQuad quad;
			Float4 color;
			Mat3x2 transform;
		};

		std::vector<TexturedRect> texturedRects;

		std::vector<TexturedQuadCall> texturedQuads;

		std::vector<TexturedCircleCall> texturedCircles;

		std::vector<TexturedRoundRectCall> texturedRoundRects;

		std::vector<CircleFrame> circleFrames;

		std::vector<QuadCall> quads;

		/// Sampler-state calls that reached the renderer, as "get 1 3" / "set 1 3" (stage, slot).
		mutable std::vector<std::string> samplerCalls;

		[[nodiscard]] SamplerState getSamplerState(const ShaderStage stage, const uint32 slot) const override
		{
			// Logged before the base answers. The stage appears as its numeric enum value.
			samplerCalls.push_back("get " + std::to_string(int(stage)) + " " + std::to_string(slot));
			return TestRenderer2D::getSamplerState(stage, slot);
		}

		void setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state) override
		{
			samplerCalls.push_back("set " + std::to_string(int(stage)) + " " + std::to_string(slot));
			TestRenderer2D::setSamplerState(stage, slot, state);
		}

		void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4]) override
		{
			// The entry is made before the call is forwarded, so the snapshot shows the state as
			// the front end left it, before the base handles the rectangle.
			texturedRects.push_back({ texture.id(), rect, uv, { colors[0], colors[1], colors[2], colors[3] }, true,
				RecorderSnapshot::Of(*this) });
			TestRenderer2D::addTexturedRect(texture, rect, uv, colors);
		}

		void addTexturedRect(
			const Texture& texture, const FloatRect& rect, const FloatRect& uv, const Float4& color) override
		{
			// Same order as in the overload above: snapshot first, then the base call.
			texturedRects.push_back(
				{ texture.id(), rect, uv, { color, color, color, color }, false, RecorderSnapshot::Of(*this) });
			TestRenderer2D::addTexturedRect(texture, rect, uv, color);
		}

		void addTexturedQuad(
			const Texture& texture, const FloatQuad& quad, const FloatRect& uv, const Float4& color) override
		{
			texturedQuads.push_back({ texture.id(), quad, uv, color });
			TestRenderer2D::addTexturedQuad(texture, quad, uv, color);
		}

		void addTexturedCircle(
			const Texture& texture, const Circle& circle, const FloatRect& uv, const Float4& color) override
		{
			texturedCircles.push_back({ texture.id(), circle, uv });
			TestRenderer2D::addTexturedCircle(texture, circle, uv, color);
		}

		void addTexturedRoundRect(const Texture& texture, const FloatRect& rect, const float w, const float h,
			const float r, const FloatRect& uv, const Float4& color) override
		{
			texturedRoundRects.push_back({ texture.id(), rect, w, h, r, uv });
			TestRenderer2D::addTexturedRoundRect(texture, rect, w, h, r, uv, color);
		}

		void addCircleFrame(const Float2& center, const float rInner, const float thickness, const Float4& innerColor,
			const Float4& outerColor) override
		{
			// The transform is read at call time because a front end may restore its own transform
			// right after drawing; reading it later from the recorder would give a different
			// matrix.
			circleFrames.push_back(
				{ center, rInner, thickness, innerColor, getCommandRecorder().getCurrentCombinedTransform() });
			TestRenderer2D::addCircleFrame(center, rInner, thickness, innerColor, outerColor);
		}

		void addQuad(const FloatQuad& quad, const Float4& color) override
		{
			quads.push_back({ quad, color, getCommandRecorder().getCurrentCombinedTransform() });
			TestRenderer2D::addQuad(quad, color);
		}

		void setLocalTransform(const Mat3x2& matrix) override
		{
			// The event goes into the shared list before the base runs. Together with the "cursor
			// local" entries of FakeCursor it shows which of the two was set first.
			TransformEvents().push_back("renderer local");
			TestRenderer2D::setLocalTransform(matrix);
		}

		void setCameraTransform(const Mat3x2& matrix) override
		{
			TransformEvents().push_back("renderer camera");
			TestRenderer2D::setCameraTransform(matrix);
		}

		// Empties the six drawing logs. samplerCalls, the shared transform events and whatever the
		// base has recorded stay as they are.
		void clearLogs()
		{
			texturedRects.clear();
			texturedQuads.clear();
			texturedCircles.clear();
			texturedRoundRects.clear();
			circleFrames.clear();
			quads.clear();
		}
	};

	/// A cursor that stores both matrices, logs its setter calls in order and maps a raw position through the
	/// inverse of local × camera for the scene position.
	class FakeCursor : public CCursor_Null
	{
	public:
		// Writing this field directly leaves the scene position at its old value until the next
		// recompute(); setRaw() updates both.
		Vec2 raw{ 0.0, 0.0 };

		Mat3x2 local = Mat3x2::Identity();

		Mat3x2 camera = Mat3x2::Identity();

		std::vector<std::string> calls;

		/// Every style request, in order; the last one of a frame is the one shown.
		std::vector<CursorStyle> styleRequests;

		void RequestStyle(const CursorStyle style) override { styleRequests.push_back(style); }

		void setRaw(const Vec2 position)
		{
			raw = position;
			recompute();
		}

		[[nodiscard]] const CursorState& getState() const override { return m_state; }

		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return local; }

		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return camera; }

		void setLocalTransform(const Mat3x2& matrix) override
		{
			// Logged on every call, also when the matrix equals the current one, so redundant
			// setter calls are visible.
			calls.push_back("local " + MatrixText(matrix));
			TransformEvents().push_back("cursor local");
			local = matrix;
			// Has to follow the assignment, since recompute() reads the stored matrices; the other
			// order would leave the scene position one matrix behind.
			recompute();
		}

		void setCameraTransform(const Mat3x2& matrix) override
		{
			calls.push_back("camera " + MatrixText(matrix));
			TransformEvents().push_back("cursor camera");
			camera = matrix;
			recompute();
		}

		[[nodiscard]] static std::string MatrixText(const Mat3x2& m)
		{
			// Uses the default stream format, so the identity matrix gives "1,0,0,1,0,0".
			std::ostringstream os;
			os << m._11 << "," << m._12 << "," << m._21 << "," << m._22 << "," << m._31 << "," << m._32;
			return os.str();
		}

	private:
		// Only sceneF is ever written here; the other members keep their default values.
		CursorState m_state;

		void recompute()
		{
			// Points are row vectors, so local applies first and camera second. The scene position
			// comes from undoing that product: subtract the translation, then multiply by the
			// inverse of the 2x2 part. With a scale of 2, a translation of (10, 0) and raw (30,
			// 60), the offsets are 20 and 60, det is 4 and the result is (10, 30).
			const Mat3x2 m = local * camera;
			// The casts make the products double instead of float. The combined matrix must be
			// invertible, because a det of 0 is divided by below without a check.
			const double det = (double(m._11) * m._22 - double(m._12) * m._21);
			const double x = (raw.x - m._31), y = (raw.y - m._32);
			m_state.sceneF = Vec2{ ((x * m._22 - y * m._21) / det), ((y * m._11 - x * m._12) / det) };
		}
	};

	/// A keyboard whose held, pressed and released keys are set per frame.
	class FakeKeyboard : public CKeyboard
	{
	public:
		// The three lists are independent: a key in wentDown does not count as pressed unless the
		// test puts it into held too.
		std::vector<uint8> held, wentDown, wentUp;

		// Does nothing, so the lists carry over from frame to frame until the test changes them.
		void update() override {}

		[[nodiscard]] bool down(const uint8 code) const override { return Has(wentDown, code); }

		[[nodiscard]] bool pressed(const uint8 code) const override { return Has(held, code); }

		[[nodiscard]] bool up(const uint8 code) const override { return Has(wentUp, code); }

		// Static and public so that FakeMouse can use it for button indices. Duplicates in a list
		// make no difference, and an empty list gives false.
		[[nodiscard]] static bool Has(const std::vector<uint8>& codes, const uint8 code)
		{
			return (std::find(codes.begin(), codes.end(), code) != codes.end());
		}
	};

	/// A mouse whose buttons and wheel are set per frame.
	class FakeMouse : public CMouse
	{
	public:
		// Same scheme as in FakeKeyboard, with button indices in place of key codes.
		std::vector<uint8> held, wentDown, wentUp;

		double wheelY = 0.0;

		void update() override {}

		[[nodiscard]] bool down(const uint8 index) const override { return FakeKeyboard::Has(wentDown, index); }

		[[nodiscard]] bool pressed(const uint8 index) const override { return FakeKeyboard::Has(held, index); }

		[[nodiscard]] bool up(const uint8 index) const override { return FakeKeyboard::Has(wentUp, index); }

		// Only the vertical wheel can be set; the horizontal part is fixed at 0.
		[[nodiscard]] Vec2 wheel() const override { return Vec2{ 0.0, wheelY }; }

		/// No button changes and no wheel in the next frame.
		void quiet()
		{
			// held is left alone on purpose of the next frame: a button that went down stays
			// pressed until the test removes it from held.
			wentDown.clear();
			wentUp.clear();
			wheelY = 0.0;
		}
	};

	/// The headless factory table with the render doubles in slots 12, 14, 15, 16, the input doubles in 32, 33 and
	/// 34, and the counting monitor in 41.
	class RenderTestEngine
	{
	public:
		/// `adjust` may put other components into the table before the engine is built.
		explicit RenderTestEngine(const std::function<void(VelkorEngine::FactoryTable&)>& adjust = {})
		{
			// Starts from a complete table, so the slots that are not replaced below keep their
			// usual factories.
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			table[IVelkorRenderer2D::EngineSlot] = &Make<IVelkorRenderer2D, LoggingRenderer2D>;
			table[IVelkorShader::EngineSlot] = &Make<IVelkorShader, FakeShader>;
			table[IVelkorTexture::EngineSlot] = &Make<IVelkorTexture, FakeTexture>;
			table[IVelkorRenderer::EngineSlot] = &Make<IVelkorRenderer, FakeRenderer>;
			table[IVelkorAssetMonitor::EngineSlot] = &Make<IVelkorAssetMonitor, CountingAssetMonitor>;
			table[IVelkorCursor::EngineSlot] = &Make<IVelkorCursor, FakeCursor>;
			table[IVelkorKeyboard::EngineSlot] = &Make<IVelkorKeyboard, FakeKeyboard>;
			table[IVelkorMouse::EngineSlot] = &Make<IVelkorMouse, FakeMouse>;
			// Runs after the doubles are in place, so it can replace them as well. The check is
			// needed because calling an empty std::function throws std::bad_function_call, and the
			// default argument is empty.
			if (adjust)
			{
				adjust(table);
			}
			m_engine = std::make_unique<VelkorEngine>(table);
			// Called here explicitly so that the 2D renderer is initialised before a test makes
			// its first draw call.
			renderer2D().init();
			// Comes last so that a test starts with an empty list, without entries from start-up
			// or from earlier tests in the same process.
			TransformEvents().clear();
		}

		[[nodiscard]] LoggingRenderer2D& renderer2D() const
		{
			// An unchecked downcast, as in the accessors below. It holds while the slot contains
			// the double or a class derived from it; if adjust puts an unrelated component there,
			// this accessor must not be used.
			return static_cast<LoggingRenderer2D&>(*m_engine->get<IVelkorRenderer2D>());
		}

		[[nodiscard]] FakeShader& shaders() const { return static_cast<FakeShader&>(*m_engine->get<IVelkorShader>()); }

		[[nodiscard]] FakeTexture& textures() const
		{
			return static_cast<FakeTexture&>(*m_engine->get<IVelkorTexture>());
		}

		[[nodiscard]] FakeRenderer& renderer() const
		{
			return static_cast<FakeRenderer&>(*m_engine->get<IVelkorRenderer>());
		}

		[[nodiscard]] CountingAssetMonitor& monitor() const
		{
			return static_cast<CountingAssetMonitor&>(*m_engine->get<IVelkorAssetMonitor>());
		}

		[[nodiscard]] FakeCursor& cursor() const { return static_cast<FakeCursor&>(*m_engine->get<IVelkorCursor>()); }

		[[nodiscard]] FakeKeyboard& keyboard() const
		{
			return static_cast<FakeKeyboard&>(*m_engine->get<IVelkorKeyboard>());
		}

		[[nodiscard]] FakeMouse& mouse() const { return static_cast<FakeMouse&>(*m_engine->get<IVelkorMouse>()); }

		[[nodiscard]] const Renderer2DCommandRecorder& recorder() const { return renderer2D().getCommandRecorder(); }

	private:
		// Owns the engine, so references taken from the accessors must not be used after this
		// object is destroyed.
		std::unique_ptr<VelkorEngine> m_engine;

		template <class Interface, class Component>
		static IVelkorComponent* Make()
		{
			// The cast goes through Interface, so a Component that does not implement it fails to
			// compile. The new object leaves as a raw pointer, and ownership passes to whoever
			// calls the factory.
			return static_cast<Interface*>(new Component);
		}
	};
}
