// Text files for scripts: the encodings and open modes, the byte-order-mark probes of Unicode, the reader, the writer
// and the buffer behind `writer << a << b;`. Reader and writer values are shared handles of the engine's objects, so
// script copies use one open file. Enum values cross as int32: the script engine passes and returns enums in 32 bits.
#include <angelscript.h>
#include <new>
#include "engine/core/Optional.hpp"
#include "engine/fs/OpenMode.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/script/FormatScriptValues.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] TextEncoding ToEncoding(const int32 value) noexcept { return static_cast<TextEncoding>(value); }

		[[nodiscard]] int32 FromEncoding(const TextEncoding encoding) noexcept { return static_cast<int32>(encoding); }

		// ---- Unicode ----

		int32 GetTextEncoding(const String& path) { return FromEncoding(Unicode::GetTextEncoding(path.view())); }

		int32 GetBOMSize(const int32 encoding) noexcept { return Unicode::GetBOMSize(ToEncoding(encoding)); }

		// ---- TextReader, object last ----

		void ReaderOpenConstruct(const String& path, const int32 encoding, TextReader* self)
		{
			new (self) TextReader(path.view(), ToEncoding(encoding));
		}

		void ReaderDetectConstruct(const String& path, ScriptNoneArgument, TextReader* self)
		{
			new (self) TextReader(path.view(), none);
		}

		bool ReaderOpen(const String& path, const int32 encoding, TextReader* self)
		{
			return self->open(path.view(), ToEncoding(encoding));
		}

		bool ReaderOpenDetect(const String& path, ScriptNoneArgument, TextReader* self)
		{
			return self->open(path.view(), none);
		}

		void ReaderClose(TextReader* self) { self->close(); }

		bool ReaderIsOpen(const TextReader* self) noexcept { return self->isOpen(); }

		// The two optional result types, kept in the script engine at registration: looking a type up by its
		// declaration at each call made a script's readLine three times slower.
		constexpr asPWORD OptionalCharKey = 2501;
		constexpr asPWORD OptionalStringKey = 2502;

		template <class Value>
		[[nodiscard]] OptionalValueBox ToOptional(const Optional<Value>& value, const asPWORD key)
		{
			asIScriptContext* context = asGetActiveContext();
			auto* type = context ? static_cast<asITypeInfo*>(context->GetEngine()->GetUserData(key)) : nullptr;
			return value.has_value() ? OptionalValueBox(type, static_cast<const void*>(&*value)) : OptionalValueBox(type);
		}

		OptionalValueBox ReaderReadChar(TextReader* self) { return ToOptional(self->readChar(), OptionalCharKey); }

		OptionalValueBox ReaderReadLine(TextReader* self) { return ToOptional(self->readLine(), OptionalStringKey); }

		int32 ReaderEncoding(const TextReader* self) noexcept { return FromEncoding(self->encoding()); }

		String ReaderPath(const TextReader* self) { return self->path(); }

		// ---- TextWriterBuffer ----

		/// One pending line of a script stream. The engine buffer inside keeps its own handle of the target writer,
		/// so a handle a script stores writes its line when the last handle goes, even after the script's writer
		/// values are gone; a buffer made by the factory targets a writer that never opens and writes nothing.
		class ScriptTextWriterBuffer
		{
		public:
			explicit ScriptTextWriterBuffer(const TextWriter& target)
				: m_line{ target }
			{}

			ScriptTextWriterBuffer(const ScriptTextWriterBuffer&) = delete;
			ScriptTextWriterBuffer& operator=(const ScriptTextWriterBuffer&) = delete;

			void addRef() noexcept { ++m_references; }

			void release()
			{
				if (--m_references == 0)
				{
					delete this;
				}
			}

			void append(const String& text) { m_line.formatBuffer.text.append(text); }

			void appendValue(const void* address, const int32 typeId)
			{
				m_line.formatBuffer.text.append(FormatScriptValues(&address, &typeId, 1));
			}

		private:
			~ScriptTextWriterBuffer() = default;

			// Writes the text and the line end once, when this object is deleted.
			TextWriterBuffer m_line;

			// Script handles; plain, since scripts use a buffer on their own thread only.
			int32 m_references = 1;
		};

		ScriptTextWriterBuffer* BufferFactory() { return new ScriptTextWriterBuffer{ TextWriter{} }; }

		void BufferAddRef(ScriptTextWriterBuffer* self) noexcept { self->addRef(); }

		void BufferRelease(ScriptTextWriterBuffer* self) { self->release(); }

		ScriptTextWriterBuffer& BufferAppend(const String& text, ScriptTextWriterBuffer* self)
		{
			self->append(text);
			return *self;
		}

		ScriptTextWriterBuffer& BufferAppendValue(const void* address, const int32 typeId, ScriptTextWriterBuffer* self)
		{
			self->appendValue(address, typeId);
			return *self;
		}

		// ---- TextWriter, object last ----

		void WriterEncodingConstruct(const String& path, const int32 encoding, TextWriter* self)
		{
			new (self) TextWriter(path.view(), ToEncoding(encoding));
		}

		void WriterOpenConstruct(const String& path, const int32 openMode, const int32 encoding, TextWriter* self)
		{
			new (self) TextWriter(path.view(), static_cast<OpenMode>(openMode), ToEncoding(encoding));
		}

		bool WriterOpenEncoding(const String& path, const int32 encoding, TextWriter* self)
		{
			return self->open(path.view(), ToEncoding(encoding));
		}

		bool WriterOpen(const String& path, const int32 openMode, const int32 encoding, TextWriter* self)
		{
			return self->open(path.view(), static_cast<OpenMode>(openMode), ToEncoding(encoding));
		}

		void WriterClose(TextWriter* self) { (void)self->close(); }

		bool WriterIsOpen(const TextWriter* self) noexcept { return self->isOpen(); }

		void WriterClear(TextWriter* self) { self->clear(); }

		void WriterWriteChar(const uint32 ch, TextWriter* self) { self->write(static_cast<char32>(ch)); }

		void WriterWritelnChar(const uint32 ch, TextWriter* self) { self->writeln(static_cast<char32>(ch)); }

		void WriterWrite(const String& text, TextWriter* self) { self->write(text.view()); }

		void WriterWriteln(const String& text, TextWriter* self) { self->writeln(text.view()); }

		ScriptTextWriterBuffer* WriterStream(const String& text, const TextWriter* self)
		{
			auto* buffer = new ScriptTextWriterBuffer{ *self };
			buffer->append(text);
			return buffer;
		}

		ScriptTextWriterBuffer* WriterStreamValue(const void* address, const int32 typeId, const TextWriter* self)
		{
			auto* buffer = new ScriptTextWriterBuffer{ *self };
			buffer->appendValue(address, typeId);
			return buffer;
		}

		int32 WriterEncoding(const TextWriter* self) noexcept { return FromEncoding(self->encoding()); }

		String WriterPath(const TextWriter* self) { return self->path(); }

		// The instances the reader's declarations made live as long as the engine.
		void TagOptionalReads(asIScriptEngine* engine)
		{
			engine->SetUserData(engine->GetTypeInfoByDecl("Optional<char32>"), OptionalCharKey);
			engine->SetUserData(engine->GetTypeInfoByDecl("Optional<String>"), OptionalStringKey);
		}
	}
}

#include "textfiles.inc"
