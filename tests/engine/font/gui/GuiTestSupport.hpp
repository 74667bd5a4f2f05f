#pragma once
// The recording render doubles with the drawing font component and the GUI component, started as the engine starts
// them, and scripted doubles of the text input, the clipboard, the keyboard's held times and the cursor's client
// position and style requests. Each frame's input is set before the widget calls.
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <utility>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/font/CFont.hpp"
#include "engine/font/CGUI.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/image/Image.hpp"
#include "engine/input/IMECandidateState.hpp"
#include "engine/input/IVelkorTextInput.hpp"
#include "engine/input/CursorStyle.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/IVelkorClipboard.hpp"
#include "../../../support/RenderDoubles.hpp"

namespace vlk::test
{
	class FakeTextInput : public IVelkorTextInput
	{
	public:
		String raw;

		String editing;

		std::pair<int32, int32> editingCursor{ 0, 0 };

		/// Calls of getEditingText.
		int editingTaken = 0;

		void init() override {}

		void update() override {}

		[[nodiscard]] const String& getRawInput() const override { return raw; }

		[[nodiscard]] const String& getEditingText() override
		{
			++editingTaken;
			return editing;
		}

		[[nodiscard]] std::pair<int32, int32> getEditingCursor() const override { return editingCursor; }

		void pushChar(const char32 ch) override { raw.push_back(ch); }

		void enableIME(bool) override {}

		[[nodiscard]] const IMECandidateState& getCandidateState() const override { return m_candidates; }

		[[nodiscard]] const Array<uint8>& getEmptyAttributes() const override { return m_attributes; }

		void onTextInput(std::string_view) override {}

		void onTextEditing(std::string_view, int32, int32) override {}

		[[nodiscard]] bool isComposing() const override { return !editing.isEmpty(); }

	private:
		IMECandidateState m_candidates;

		Array<uint8> m_attributes;
	};

	class FakeClipboard : public IVelkorClipboard
	{
	public:
		/// Nothing: no text on the clipboard.
		Optional<String> text;

		int reads = 0;

		void init() override {}

		bool getText(String& out) override
		{
			++reads;
			out = text.value_or(String{});
			return !out.isEmpty();
		}

		[[nodiscard]] bool hasChanged() override { return false; }

		bool getImage(Image&) override { return false; }

		bool getFilePaths(Array<FilePath>&) override { return false; }

		void setText(const String& value) override { text = value; }

		void setImage(const Image&) override {}

		void clear() override { text = String{}; }

		void onClipboardUpdate() override {}
	};

	/// The fake keyboard with held times per key.
	class GuiKeyboard : public FakeKeyboard
	{
	public:
		std::map<uint8, double> heldSeconds;

		[[nodiscard]] Duration pressedDuration(const uint8 code) const override
		{
			const auto it = heldSeconds.find(code);
			return Duration{ (it == heldSeconds.end()) ? 0.0 : it->second };
		}
	};

	/// The fake cursor with a client position (the scene position follows the raw one) and a log of style
	/// requests.
	class GuiCursor : public FakeCursor
	{
	public:
		/// Inside the 800 x 600 null window unless a test moves it out.
		Point client{ 10, 10 };

		std::vector<CursorStyle> requests;

		[[nodiscard]] const CursorState& getState() const override
		{
			m_withClient = FakeCursor::getState();
			m_withClient.client = client;
			return m_withClient;
		}

		void RequestStyle(const CursorStyle style) override { requests.push_back(style); }

	private:
		mutable CursorState m_withClient;
	};

	/// The colour that the last untextured triangle covering the point gives it, among the batch requests from
	/// `from` on: what a shape-only rasteriser would show there. Empty where no shape covers the point.
	[[nodiscard]] inline Optional<ColorF> ShapeColorAt(
		const FakeVertexBatch& batch, const std::size_t from, const Vec2& p)
	{
		Optional<ColorF> result;
		const auto& requests = batch.requests();
		for (std::size_t r = from; r < requests.size(); ++r)
		{
			const FakeVertexBatch::Request& q = requests[r];
			if (q.failed || (q.vertexCount == 0))
			{
				continue;
			}
			if (!FakeVertexBatch::TexUntouched(batch.vertex(r, 0)))
			{
				continue;
			}
			for (std::size_t i = 0; (i + 2) < q.indexCount; i += 3)
			{
				const Vertex2D& a = batch.vertex(r, batch.localIndex(r, i));
				const Vertex2D& b = batch.vertex(r, batch.localIndex(r, i + 1));
				const Vertex2D& c = batch.vertex(r, batch.localIndex(r, i + 2));
				const double d = (double(b.pos.y) - c.pos.y) * (double(a.pos.x) - c.pos.x) +
					(double(c.pos.x) - b.pos.x) * (double(a.pos.y) - c.pos.y);
				if (d == 0.0)
				{
					continue;
				}
				const double wa =
					((double(b.pos.y) - c.pos.y) * (p.x - c.pos.x) + (double(c.pos.x) - b.pos.x) * (p.y - c.pos.y)) / d;
				const double wb =
					((double(c.pos.y) - a.pos.y) * (p.x - c.pos.x) + (double(a.pos.x) - c.pos.x) * (p.y - c.pos.y)) / d;
				const double wc = 1.0 - wa - wb;
				constexpr double Eps = -1e-9;
				if ((wa >= Eps) && (wb >= Eps) && (wc >= Eps))
				{
					const auto mix = [&](const float Float4::*channel) {
						return wa * (a.color.*channel) + wb * (b.color.*channel) + wc * (c.color.*channel);
					};
					result = ColorF{ mix(&Float4::x), mix(&Float4::y), mix(&Float4::z), mix(&Float4::w) };
				}
			}
		}
		return result;
	}

	/// Each channel within 0.002.
	[[nodiscard]] inline ::testing::AssertionResult SameColor(const Optional<ColorF>& actual, const ColorF& expected)
	{
		if (!actual)
		{
			return ::testing::AssertionFailure() << "no shape there";
		}
		const ColorF& c = *actual;
		const bool same = (std::abs(c.r - expected.r) < 0.002) && (std::abs(c.g - expected.g) < 0.002) &&
			(std::abs(c.b - expected.b) < 0.002) && (std::abs(c.a - expected.a) < 0.002);
		if (same)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure()
			<< "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ") instead of (" << expected.r << ", "
			<< expected.g << ", " << expected.b << ", " << expected.a << ")";
	}

	class GuiTestEngine
	{
	public:
		GuiTestEngine()
			: m_engine{ [](VelkorEngine::FactoryTable& table) {
				  table[IVelkorFont::EngineSlot] = []() -> IVelkorComponent* {
					  return static_cast<IVelkorFont*>(new CFont);
				  };
				  table[IVelkorGUI::EngineSlot] = []() -> IVelkorComponent* {
					  return static_cast<IVelkorGUI*>(new CGUI);
				  };
				  table[IVelkorTextInput::EngineSlot] = []() -> IVelkorComponent* {
					  return static_cast<IVelkorTextInput*>(new FakeTextInput);
				  };
				  table[IVelkorClipboard::EngineSlot] = []() -> IVelkorComponent* {
					  return static_cast<IVelkorClipboard*>(new FakeClipboard);
				  };
				  table[IVelkorKeyboard::EngineSlot] = []() -> IVelkorComponent* {
					  return static_cast<IVelkorKeyboard*>(new GuiKeyboard);
				  };
				  table[IVelkorCursor::EngineSlot] = []() -> IVelkorComponent* {
					  return static_cast<IVelkorCursor*>(new GuiCursor);
				  };
			  } }
		{
			try
			{
				VELKOR_ENGINE(Font)->init();
			}
			catch (const Error& error)
			{
				ADD_FAILURE() << "font init: " << TextCodec::EncodeUTF8(error.what());
				throw;
			}
			VELKOR_ENGINE(GUI)->init();
		}

		[[nodiscard]] CGUI& gui() const { return static_cast<CGUI&>(*VELKOR_ENGINE(GUI)); }

		[[nodiscard]] LoggingRenderer2D& renderer2D() const { return m_engine.renderer2D(); }

		[[nodiscard]] FakeTexture& textures() const { return m_engine.textures(); }

		[[nodiscard]] FakeMouse& mouse() const { return m_engine.mouse(); }

		[[nodiscard]] GuiKeyboard& keyboard() const { return static_cast<GuiKeyboard&>(m_engine.keyboard()); }

		[[nodiscard]] GuiCursor& cursor() const { return static_cast<GuiCursor&>(m_engine.cursor()); }

		[[nodiscard]] FakeTextInput& textInput() const
		{
			return static_cast<FakeTextInput&>(*VELKOR_ENGINE(TextInput));
		}

		[[nodiscard]] FakeClipboard& clipboard() const
		{
			return static_cast<FakeClipboard&>(*VELKOR_ENGINE(Clipboard));
		}

		/// What the shapes drawn since the last nextFrame show at the point.
		[[nodiscard]] Optional<ColorF> colorAt(const Vec2& p) const
		{
			return ShapeColorAt(renderer2D().batch, m_frameStart, p);
		}

		/// The cursor at a scene position (the client position too) for the next widget calls.
		void moveTo(const Vec2& pos) const
		{
			cursor().setRaw(pos);
			cursor().client = Point{ int32(pos.x), int32(pos.y) };
		}

		/// The left button goes down in this frame (and is held).
		void pressLeft() const
		{
			mouse().wentDown = { 0 };
			mouse().held = { 0 };
		}

		/// The left button is held without going down.
		void holdLeft() const
		{
			mouse().wentDown.clear();
			mouse().held = { 0 };
		}

		/// Next frame: no buttons, no keys, no typed text, no style requests, empty logs.
		void nextFrame()
		{
			mouse().quiet();
			mouse().held.clear();
			keyboard().wentDown.clear();
			keyboard().wentUp.clear();
			textInput().raw.clear();
			cursor().requests.clear();
			renderer2D().clearLogs();
			m_frameStart = renderer2D().batch.requests().size();
		}

	private:
		RenderTestEngine m_engine;

		std::size_t m_frameStart = 0;
	};
}
