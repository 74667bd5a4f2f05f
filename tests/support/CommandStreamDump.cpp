/*
 * Turns the command lists of the 2D and 3D recorders into plain text, one line per command, and
 * compares such text with golden files. A frame is flushed, its commands are put in the OpenGL
 * recorder's order, and each is written through a DumpLine into the text the dump object gathers.
 * Resource IDs are replaced by labels held across frames, so labels must be given before the frame
 * that uses them, and unnamed IDs are numbered in order of first use. The numeric type ranges in
 * the name tables, the ordering helpers and the frame writers describe the same enums and must
 * change together.
 */
#include "support/CommandStreamDump.hpp"
#include <algorithm>
#include <charconv>
#include <numeric>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"

namespace vlk::test
{
	namespace
	{
		/// A line under construction: words separated by single spaces.
		class DumpLine
		{
		public:
			// The base of the other overloads: each value ends up here as one or more words, so
			// the separator is decided in one place.
			DumpLine& operator<<(const std::string_view word)
			{
				if (!m_text.empty())
				{
					m_text += ' ';
				}
				m_text += word;
				return *this;
			}

			// Without a format or precision, to_chars gives the shortest text that reads back as
			// the same float, whatever the locale: 0.1f becomes 0.1. It writes no terminating
			// zero, so the word's length comes from result.ptr.
			DumpLine& operator<<(const float v)
			{
				char buffer[32];
				const auto result = std::to_chars(buffer, (buffer + sizeof(buffer)), v);
				return (*this << std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
			}

			DumpLine& operator<<(const Float3& v) { return (*this << v.x << v.y << v.z); }

			DumpLine& operator<<(const Float4& v) { return (*this << v.x << v.y << v.z << v.w); }

			DumpLine& operator<<(const Rect& r)
			{
				return (*this << Number(r.x) << Number(r.y) << Number(r.w) << Number(r.h));
			}

			// An empty rectangle prints as the word none, which keeps it apart from a rectangle of
			// zeros.
			DumpLine& operator<<(const Optional<Rect>& r) { return (r ? (*this << *r) : (*this << "none")); }

			DumpLine& operator<<(const Mat3x2& m) { return (*this << m._11 << m._12 << m._21 << m._22 << m._31 << m._32); }

			DumpLine& operator<<(const Float4x4& m) { return (*this << m.r[0] << m.r[1] << m.r[2] << m.r[3]); }

			DumpLine& operator<<(const SamplerState& s)
			{
				*this << Hex(s.firstWord()) << "lod" << s.lodBias() << "border";
				for (const float c : s.borderColor())
				{
					*this << c;
				}
				return *this;
			}

			// Integers go through this because an integer handed straight to << would convert to
			// float and lose digits above 2^24: 16777217 would print as 16777216.
			[[nodiscard]] static std::string Number(const int64 v) { return std::to_string(v); }

			[[nodiscard]] static std::string Hex(const uint64 v)
			{
				// The longest result is 0x, 16 digits and the terminating zero, 19 characters in
				// all.
				char buffer[24];
				std::snprintf(buffer, sizeof(buffer), "0x%llx", static_cast<unsigned long long>(v));
				return buffer;
			}

			// Ends the line and moves the text out, so a DumpLine is used for one line and not
			// written to after this call.
			[[nodiscard]] std::string take() { return (std::move(m_text) + '\n'); }

		private:
			std::string m_text;
		};

		// Maps the numeric command type to a word. Types 0 to 8 and 25 to 33 come from tables; the
		// sampler and texture ranges hold eight slots each and print the slot number. So 20 gives
		// PSSampler3 (20 - 17) and 27 gives SDFParams (middle[2]). A new enum value in the middle
		// shifts the ranges here and in frame2D's default case.
		[[nodiscard]] std::string Name2D(const uint32 type)
		{
			static const char* const names[] = { "Null", "SetBuffers", "UpdateBuffers", "Draw", "DrawNull", "ColorMul",
				"ColorAdd", "BlendState", "RasterizerState" };
			if (type < std::size(names))
			{
				return names[type];
			}
			if (type >= 9 && type < 17)
			{
				return ("VSSampler" + std::to_string(type - 9));
			}
			if (type >= 17 && type < 25)
			{
				return ("PSSampler" + std::to_string(type - 17));
			}
			static const char* const middle[] = { "ScissorRect", "Viewport", "SDFParams", "InternalPSConstant", "SetRT",
				"SetVS", "SetPS", "Transform", "SetConstantBuffer" };
			if (type >= 25 && type < 34)
			{
				return middle[type - 25];
			}
			if (type >= 34 && type < 42)
			{
				return ("VSTexture" + std::to_string(type - 34));
			}
			if (type >= 42 && type < 50)
			{
				return ("PSTexture" + std::to_string(type - 42));
			}
			// From 50 on the number itself is shown, so an unlisted type still gets a readable
			// line.
			return ("Unknown" + std::to_string(type));
		}

		// The 3D counterpart with its own numbering: tables for 0 to 6, 23 to 33 and 50 to 53,
		// slots of eight in between. For example 29 gives CameraTransform (middle[6]), the value
		// OpenGLRank3D also relies on.
		[[nodiscard]] std::string Name3D(const uint32 type)
		{
			static const char* const names[] = { "Null", "Line3DSegment", "DrawMesh", "DrawLine3D", "BlendState",
				"RasterizerState", "DepthStencilState" };
			if (type < std::size(names))
			{
				return names[type];
			}
			if (type >= 7 && type < 15)
			{
				return ("VSSampler" + std::to_string(type - 7));
			}
			if (type >= 15 && type < 23)
			{
				return ("PSSampler" + std::to_string(type - 15));
			}
			static const char* const middle[] = { "ScissorRect", "Viewport", "RenderTarget", "InputLayout",
				"VertexShader", "PixelShader", "CameraTransform", "EyePosition", "LocalTransform", "UVTransform",
				"ConstantBuffer" };
			if (type >= 23 && type < 34)
			{
				return middle[type - 23];
			}
			if (type >= 34 && type < 42)
			{
				return ("VSTexture" + std::to_string(type - 34));
			}
			if (type >= 42 && type < 50)
			{
				return ("PSTexture" + std::to_string(type - 42));
			}
			static const char* const last[] = { "Mesh", "GlobalAmbientColor", "SunDirection", "SunColor" };
			if (type >= 50 && type < 54)
			{
				return last[type - 50];
			}
			return ("Unknown" + std::to_string(type));
		}

		/// The constant-buffer upload: stage, slot, offset, count and every value.
		template <class Recorder>
		void ConstantBufferLine(DumpLine& line, const Recorder& recorder, const uint32 index)
		{
			const auto& record = recorder.getConstantBuffer(index);
			line << "stage" << DumpLine::Number(static_cast<int64>(record.stage)) << "slot" << DumpLine::Number(record.slot)
				 << "offset" << DumpLine::Number(record.offset) << "count" << DumpLine::Number(record.count) << "data";
			// The record's offset locates its first Float4 in the recorder's constant data, and
			// count is in Float4 units, so a count of 2 prints eight numbers.
			const Float4* data = recorder.getConstantData(record.offset);
			for (uint32 i = 0; i < record.count; ++i)
			{
				line << data[i];
			}
		}

		/// The positions of the recorded commands in the order the OpenGL recorder writes them. The Direct3D 11 2D
		/// recorder starts a frame with ColorMul, ColorAdd, BlendState where the OpenGL one starts with BlendState,
		/// ColorMul, ColorAdd; nothing else differs.
		[[nodiscard]] std::vector<std::size_t> OpenGLOrder2D(
			const Array<Renderer2DCommand>& commands, const RecordedOrder order)
		{
			// The result maps a place in the dump to a place in the recorded list; the commands
			// themselves are not moved.
			std::vector<std::size_t> positions(commands.size());
			std::iota(positions.begin(), positions.end(), std::size_t{ 0 });
			// The three types are checked as well as the order, so a list that does not start this
			// way keeps its recorded order. The size test must come first, since it guards the
			// reads up to commands[4].
			if ((order == RecordedOrder::Direct3D11) && (commands.size() >= 5) &&
				(commands[2].type == Renderer2DCommandType::ColorMul) &&
				(commands[3].type == Renderer2DCommandType::ColorAdd) &&
				(commands[4].type == Renderer2DCommandType::BlendState))
			{
				// Positions 2, 3, 4 become 4, 2, 3: BlendState moves ahead of the two colours,
				// which keep their order.
				std::rotate(positions.begin() + 2, positions.begin() + 4, positions.begin() + 5);
			}
			return positions;
		}

		/// Where a 3D state command sits in the OpenGL recorder's order. Both write InputLayout before RenderTarget
		/// when flushing; after a reset the OpenGL one writes RenderTarget first, and its flush writes ConstantBuffer
		/// right after CameraTransform (the Direct3D 11 one after UVTransform).
		[[nodiscard]] int OpenGLRank3D(const uint32 type, const bool afterReset)
		{
			// These repeat the enum's numeric values, as Name3D does. Ranks are twice the type,
			// which leaves an odd number free after each type for a state that has to move.
			constexpr uint32 RenderTarget = 25;
			constexpr uint32 InputLayout = 26;
			constexpr uint32 CameraTransform = 29;
			constexpr uint32 ConstantBufferType = 33;
			if ((!afterReset) && (type == RenderTarget))
			{
				// Gives 53, between InputLayout at 52 and the next type at 54. After a reset
				// RenderTarget keeps 50 and so comes before InputLayout.
				return (2 * int(InputLayout) + 1);
			}
			if ((!afterReset) && (type == ConstantBufferType))
			{
				// Gives 59, between CameraTransform at 58 and EyePosition at 60.
				return (2 * int(CameraTransform) + 1);
			}
			return (2 * int(type));
		}

		/// As OpenGLOrder2D for the 3D recorders: the reset's run of states (after its first Line3DSegment) and each
		/// flush's run (the states between two draws) ordered as the OpenGL recorder orders them. Within a run each
		/// state appears once (constant buffers keep their own order), so the runs hold the same commands.
		[[nodiscard]] std::vector<std::size_t> OpenGLOrder3D(
			const Array<Renderer3DCommand>& commands, const RecordedOrder order)
		{
			std::vector<std::size_t> positions(commands.size());
			std::iota(positions.begin(), positions.end(), std::size_t{ 0 });
			constexpr std::size_t ResetStates = 49;
			// The reset's run is sorted at fixed places, 1 to 49, so a list that is too short or
			// does not open with a Line3DSegment is returned in its recorded order.
			if ((order != RecordedOrder::Direct3D11) || (commands.size() < (1 + ResetStates)) ||
				(commands[0].type != Renderer3DCommandKind::Line3DSegment))
			{
				return positions;
			}
			// Types 0 to 3 are Null, Line3DSegment and the two draws; each of them ends a run, so
			// no state is moved across a draw or a segment start.
			const auto isState = [&](const std::size_t p) { return (static_cast<uint32>(commands[p].type) >= 4); };
			const auto sortRun = [&](const std::size_t begin, const std::size_t end, const bool afterReset) {
				// The sort must be stable: constant buffer commands share one rank, and their
				// recorded order is kept only because equal ranks are not swapped.
				std::stable_sort(positions.begin() + static_cast<std::ptrdiff_t>(begin),
					positions.begin() + static_cast<std::ptrdiff_t>(end), [&](const std::size_t a, const std::size_t b) {
						return (OpenGLRank3D(static_cast<uint32>(commands[a].type), afterReset) <
							OpenGLRank3D(static_cast<uint32>(commands[b].type), afterReset));
					});
			};
			sortRun(1, (1 + ResetStates), true);
			// Starts behind the reset's run, so those states are not sorted again by the flush's
			// ranks.
			for (std::size_t begin = (1 + ResetStates); begin < commands.size();)
			{
				std::size_t end = begin;
				while ((end < commands.size()) && isState(end))
				{
					++end;
				}
				sortRun(begin, end, false);
				// Steps over the command that ended the run. Two draws in a row give an empty run,
				// which sorts nothing, and begin still advances, so the loop ends.
				begin = (end + 1);
			}
			return positions;
		}
	}

	void CommandStreamDump::name(const Handle kind, const int64 id, std::string label)
	{
		// A second label for the same kind and ID replaces the first, including a numbered one
		// that idName stored earlier. Lines already written keep the old label.
		m_names[{ kind, id }] = std::move(label);
	}

	std::string CommandStreamDump::idName(const Handle kind, const int64 id)
	{
		// Both values count as no resource and are tested before the lookup, so a label given to 0
		// or -1 is not printed.
		if ((id == -1) || (id == 0))
		{
			return "none";
		}
		const auto found = m_names.find({ kind, id });
		if (found != m_names.end())
		{
			return found->second;
		}
		// Indexed by the Handle value, so the order must follow that enum: texture, vertex shader,
		// pixel shader, mesh.
		static const char* const prefixes[] = { "texture#", "vs#", "ps#", "mesh#" };
		// Each kind has its own counter, and the label is stored, so a later use of the ID prints
		// the same label. With the counter at zero, textures 57, 12, 57 print as texture#1,
		// texture#2, texture#1. The raw ID stays out of the text, so a run that hands out other
		// IDs still matches.
		std::string label = (prefixes[static_cast<int>(kind)] + std::to_string(++m_unnamed[kind]));
		m_names.emplace(std::pair{ kind, id }, label);
		return label;
	}

	void CommandStreamDump::heading(const std::string_view text)
	{
		m_text += "== ";
		m_text += text;
		m_text += '\n';
	}

	void CommandStreamDump::stat(const std::string_view what, const uint32 drawCalls, const uint32 triangleCount)
	{
		DumpLine line;
		line << "stat" << what << "drawCalls" << DumpLine::Number(drawCalls) << "triangles" << DumpLine::Number(triangleCount);
		m_text += line.take();
	}

	void CommandStreamDump::batchLines(const char* const what, const std::vector<BatchCounts>& batches)
	{
		for (std::size_t i = 0; i < batches.size(); ++i)
		{
			DumpLine line;
			line << what << DumpLine::Number(static_cast<int64>(i)) << "vertices" << DumpLine::Number(batches[i].vertexCount)
				 << "indices" << DumpLine::Number(batches[i].indexCount);
			m_text += line.take();
		}
	}

	void CommandStreamDump::frame2D(
		const Renderer2DCommandRecorder& r, const std::vector<BatchCounts>& batches, const RecordedOrder order)
	{
		using Type = Renderer2DCommandType;
		// The pending draw and state changes join the list the way the renderer's flush starts; a second flush
		// appends nothing, so the frame executes unchanged afterwards.
		const_cast<Renderer2DCommandRecorder&>(r).flush();
		// Read after the flush, so that the commands it appends are included.
		const auto& commands = r.getCommands();
		const std::vector<std::size_t> positions = OpenGLOrder2D(commands, order);
		// Where each draw starts in its batch: the executor draws a batch's indices in command order.
		uint32 firstIndex = 0;
		for (std::size_t position = 0; position < commands.size(); ++position)
		{
			// The line shows the place in the reordered list, so both recorders' dumps number
			// alike, while c.index still addresses the recorder's own storage.
			const Renderer2DCommand& c = commands[positions[position]];
			const uint32 type = static_cast<uint32>(c.type);
			const uint32 i = c.index;
			DumpLine line;
			line << DumpLine::Number(static_cast<int64>(position)) << Name2D(type) << DumpLine::Number(i);
			switch (c.type)
			{
			case Type::Null:
			case Type::SetBuffers:
				break;
			case Type::UpdateBuffers:
				// A buffer update starts a new batch, whose indices count from zero again.
				firstIndex = 0;
				break;
			case Type::Draw:
				// The start is printed before the count is added: draws of 6 and 12 indices print
				// from 0 and from 6, and a third would start at 18.
				line << "indices" << DumpLine::Number(r.getDraw(i)) << "from" << DumpLine::Number(firstIndex);
				firstIndex += r.getDraw(i);
				break;
			case Type::DrawNull:
				// Counts vertices and takes no indices, so firstIndex stays as it is.
				line << "vertices" << DumpLine::Number(r.getNullDraw(i));
				break;
			case Type::ColorMul:
				line << r.getColorMul(i);
				break;
			case Type::ColorAdd:
				line << r.getColorAdd(i);
				break;
			case Type::BlendState:
				line << DumpLine::Hex(r.getBlendState(i).asValue());
				break;
			case Type::RasterizerState:
				line << DumpLine::Hex(r.getRasterizerState(i).asValue());
				break;
			case Type::ScissorRect:
				line << r.getScissorRect(i);
				break;
			case Type::Viewport:
				line << r.getViewport(i);
				break;
			case Type::SDFParams:
				for (const Float4& v : r.getSDFParameters(i))
				{
					line << v;
				}
				break;
			case Type::InternalPSConstant:
				line << r.getInternalPSConstant(i);
				break;
			case Type::SetRT:
			{
				const Optional<RenderTexture>& rt = r.getRenderTarget(i);
				// An empty target prints none, as does a texture whose ID idName treats as no
				// resource.
				line << (rt ? idName(Handle::Texture, static_cast<int64>(rt->id())) : std::string{ "none" });
				break;
			}
			case Type::SetVS:
				line << idName(Handle::VertexShader, r.getVS(i));
				break;
			case Type::SetPS:
				line << idName(Handle::PixelShader, r.getPS(i));
				break;
			case Type::Transform:
				line << r.getCombinedTransform(i);
				break;
			case Type::SetConstantBuffer:
				ConstantBufferLine(line, r, i);
				break;
			// The slotted types have no case of their own; the slot is the type less the start of
			// its range, as in Name2D. Type 36 reads VS texture slot 2. A type outside the ranges
			// leaves the line with its name and index alone.
			default:
				if ((type >= 9) && (type < 17))
				{
					line << r.getVSSamplerState((type - 9), i);
				}
				else if ((type >= 17) && (type < 25))
				{
					line << r.getPSSamplerState((type - 17), i);
				}
				else if ((type >= 34) && (type < 42))
				{
					line << idName(Handle::Texture, r.getVSTexture((type - 34), i));
				}
				else if ((type >= 42) && (type < 50))
				{
					line << idName(Handle::Texture, r.getPSTexture((type - 42), i));
				}
				break;
			}
			m_text += line.take();
		}
		batchLines("batch", batches);
	}

	void CommandStreamDump::frame3D(
		const Renderer3DCommandRecorder& r, const std::vector<BatchCounts>& segments, const RecordedOrder order)
	{
		using Kind = Renderer3DCommandKind;
		// As in frame2D: the open line draw and the changed states join the list as the renderer's flush starts.
		const_cast<Renderer3DCommandRecorder&>(r).flush();
		const auto& commands = r.getCommands();
		const std::vector<std::size_t> positions = OpenGLOrder3D(commands, order);
		// Where each line draw starts in its segment.
		uint32 firstIndex = 0;
		for (std::size_t position = 0; position < commands.size(); ++position)
		{
			const Renderer3DCommand& c = commands[positions[position]];
			const uint32 type = static_cast<uint32>(c.type);
			const uint32 i = c.index;
			DumpLine line;
			line << DumpLine::Number(static_cast<int64>(position)) << Name3D(type) << DumpLine::Number(i);
			switch (c.type)
			{
			case Kind::Null:
				break;
			case Kind::Line3DSegment:
				// A segment plays the part of a 2D batch: line draws after it count their indices
				// from zero.
				firstIndex = 0;
				break;
			case Kind::DrawMesh:
			{
				// The same index addresses the draw and its material, so the two lists must stay
				// in step. The mesh's own start index is printed, and firstIndex, which counts
				// line indices, is left alone.
				const Renderer3DDrawMesh& draw = r.getDrawMesh(i);
				const PSPerMaterial& m = r.getMaterial(i);
				line << "start" << DumpLine::Number(draw.startIndex) << "indices" << DumpLine::Number(draw.indexCount)
					 << "instances" << DumpLine::Number(draw.instanceCount) << "ambient" << m.ambientColor << "textured"
					 << DumpLine::Number(m.hasTexture) << "diffuse" << m.diffuseColor << "specular" << m.specularColor
					 << "shininess" << m.shininess << "emission" << m.emissionColor;
				break;
			}
			case Kind::DrawLine3D:
				line << "indices" << DumpLine::Number(r.getLineDraw(i)) << "from" << DumpLine::Number(firstIndex);
				firstIndex += r.getLineDraw(i);
				break;
			case Kind::BlendState:
				line << DumpLine::Hex(r.getBlendState(i).asValue());
				break;
			case Kind::RasterizerState:
				line << DumpLine::Hex(r.getRasterizerState(i).asValue());
				break;
			case Kind::DepthStencilState:
				line << DumpLine::Hex(r.getDepthStencilState(i).asValue());
				break;
			case Kind::ScissorRect:
				line << r.getScissorRect(i);
				break;
			case Kind::Viewport:
				line << r.getViewport(i);
				break;
			case Kind::RenderTarget:
			{
				const Optional<RenderTexture>& rt = r.getRenderTarget(i);
				line << (rt ? idName(Handle::Texture, static_cast<int64>(rt->id())) : std::string{ "none" });
				break;
			}
			case Kind::InputLayout:
				// Any layout other than Mesh prints as line.
				line << ((r.getInputLayout(i) == InputLayout3D::Mesh) ? "mesh" : "line");
				break;
			case Kind::VertexShader:
				line << idName(Handle::VertexShader, r.getVS(i));
				break;
			case Kind::PixelShader:
				line << idName(Handle::PixelShader, r.getPS(i));
				break;
			case Kind::CameraTransform:
				line << r.getCameraTransform(i);
				break;
			case Kind::EyePosition:
				line << r.getEyePosition(i);
				break;
			case Kind::LocalTransform:
				line << r.getLocalTransform(i);
				break;
			case Kind::UVTransform:
				line << r.getUVTransform(i);
				break;
			case Kind::ConstantBuffer:
				ConstantBufferLine(line, r, i);
				break;
			case Kind::Mesh:
				line << idName(Handle::Mesh, r.getMesh(i));
				break;
			case Kind::GlobalAmbientColor:
				line << r.getGlobalAmbientColor(i);
				break;
			case Kind::SunDirection:
				line << r.getSunDirection(i);
				break;
			case Kind::SunColor:
				line << r.getSunColor(i);
				break;
			// As in frame2D, but the samplers start at 7 and 15 here, so type 20 is PS sampler
			// slot 5 and not 3.
			default:
				if ((type >= 7) && (type < 15))
				{
					line << r.getVSSamplerState((type - 7), i);
				}
				else if ((type >= 15) && (type < 23))
				{
					line << r.getPSSamplerState((type - 15), i);
				}
				else if ((type >= 34) && (type < 42))
				{
					line << idName(Handle::Texture, r.getVSTexture((type - 34), i));
				}
				else if ((type >= 42) && (type < 50))
				{
					line << idName(Handle::Texture, r.getPSTexture((type - 42), i));
				}
				break;
			}
			m_text += line.take();
		}
		batchLines("segment", segments);
	}

	std::string FirstDifference(const std::string& expected, const std::string& actual)
	{
		if (expected == actual)
		{
			return {};
		}
		std::istringstream e{ expected };
		std::istringstream a{ actual };
		std::string el;
		std::string al;
		for (int number = 1;; ++number)
		{
			const bool hasE = static_cast<bool>(std::getline(e, el));
			const bool hasA = static_cast<bool>(std::getline(a, al));
			// Both texts ran out without a differing line although they are unequal: getline drops
			// the line feed, so one has a final line feed that the other lacks.
			if (!hasE && !hasA)
			{
				return "the texts differ only in their line ends";
			}
			// Whether a line was read is compared too, because an extra empty line would otherwise
			// equal the empty string left at the other text's end.
			if ((hasE != hasA) || (el != al))
			{
				return ("line " + std::to_string(number) + "\n  golden: " + (hasE ? el : std::string{ "<end>" }) +
					"\n  actual: " + (hasA ? al : std::string{ "<end>" }));
			}
		}
	}

	::testing::AssertionResult MatchesGoldenCommands(const std::string_view file, const std::string& text)
	{
		// The path lies in the source tree, so an update rewrites the golden there and not a copy
		// in the build folder.
		const std::string path =
			(std::string{ VELKOR_SOURCE_DIR } + "/tests/data/render-commands/" + std::string{ file });
		const char* const update = std::getenv("VELKOR_UPDATE_GOLDENS");
		// Any value other than exactly 1 leaves the test comparing. In update mode the old golden
		// is not read, and a successful write passes.
		if (update && (std::string_view{ update } == "1"))
		{
			// Binary on both the write and the read, so that line ends are not translated and the
			// comparison sees the exact bytes.
			std::ofstream out{ path, std::ios::binary };
			out << text;
			// A failed open also leaves the stream in a failed state, so this one check reports it
			// as well.
			if (!out)
			{
				return ::testing::AssertionFailure() << "could not write " << path;
			}
			return ::testing::AssertionSuccess();
		}
		std::ifstream in{ path, std::ios::binary };
		if (!in)
		{
			return ::testing::AssertionFailure()
				<< "missing golden file " << path << " (VELKOR_UPDATE_GOLDENS=1 writes it)";
		}
		std::stringstream golden;
		// An empty golden inserts nothing and sets the fail bit of the string stream, but str()
		// still returns the empty text and the comparison goes on.
		golden << in.rdbuf();
		const std::string difference = FirstDifference(golden.str(), text);
		if (difference.empty())
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure()
			<< path << " differs at " << difference
			<< "\n(VELKOR_UPDATE_GOLDENS=1 rewrites the file when the change is meant)";
	}
}
