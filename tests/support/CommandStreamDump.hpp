#pragma once
// The frame a 2D or 3D command recorder holds, written as stable text: one line per command (its position, kind,
// value index and the value; a draw also its first index in its batch), then the vertex batches with their counts.
// Floats are written shortest round-trip, so that two dumps are equal exactly when the recorded values are. Handle
// IDs (textures, shaders, meshes) are written as names: the ones a scene registered, the others numbered in order of
// first use, so that a dump does not depend on how many assets the engine made before.
//
// Everything that reads the recorders lives here and in CommandStreamDump.cpp: a change to the recorders' accessors
// adapts these two files, and the golden files stay as they are. The batch counts come from the tests (the OpenGL
// one reads its renderers' vertex rings), as plain BatchCounts.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Types.hpp"

namespace vlk
{
	class Renderer2DCommandRecorder;
	class Renderer3DCommandRecorder;
}

namespace vlk::test
{
	/// The vertex and index count of one vertex batch (the 2D batch) or line segment (the 3D line batch).
	struct BatchCounts
	{
		uint32 vertexCount = 0;

		uint32 indexCount = 0;
	};

	/// The order a recorder was made with. The Direct3D 11 recorders differ from the OpenGL ones only in where a few
	/// state commands sit; the dump writes them in the OpenGL order, which the golden files hold, so that one golden
	/// file serves both back ends.
	enum class RecordedOrder
	{
		OpenGL,
		Direct3D11,
	};

	class CommandStreamDump
	{
	public:
		/// The name space of an ID.
		enum class Handle
		{
			Texture,
			VertexShader,
			PixelShader,
			Mesh,
		};

		/// Names an ID of the scene's own; -1 and 0 always read "none".
		void name(Handle kind, int64 id, std::string label);

		/// A heading line, e.g. "frame 0 2d".
		void heading(std::string_view text);

		/// Flushes the recorder (what the renderer's own flush does first, once more changes nothing), then writes
		/// every command, then the batches (none: the back end keeps no batch of its own). Call it right before the
		/// renderer's flush.
		void frame2D(const Renderer2DCommandRecorder& recorder, const std::vector<BatchCounts>& batches,
			RecordedOrder order = RecordedOrder::OpenGL);

		/// As frame2D, with the line segments of the 3D line batch.
		void frame3D(const Renderer3DCommandRecorder& recorder, const std::vector<BatchCounts>& segments,
			RecordedOrder order = RecordedOrder::OpenGL);

		/// The frame's statistics as the renderer counted them.
		void stat(std::string_view what, uint32 drawCalls, uint32 triangleCount);

		[[nodiscard]] const std::string& text() const noexcept { return m_text; }

	private:
		std::string m_text;

		std::map<std::pair<Handle, int64>, std::string> m_names;

		std::map<Handle, int> m_unnamed;

		[[nodiscard]] std::string idName(Handle kind, int64 id);

		void batchLines(const char* what, const std::vector<BatchCounts>& batches);
	};

	/// Compares the text with tests/data/render-commands/<file> byte for byte; with VELKOR_UPDATE_GOLDENS=1 in the
	/// environment it writes the file instead. A mismatch names the first differing line.
	[[nodiscard]] ::testing::AssertionResult MatchesGoldenCommands(std::string_view file, const std::string& text);

	/// The first differing line of two texts, as a message ("" when they are equal).
	[[nodiscard]] std::string FirstDifference(const std::string& expected, const std::string& actual);
}
