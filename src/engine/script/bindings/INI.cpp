// The engine's INI document as a script value. Lookups return copies, since the engine's references die with the
// next change of the document. There is no assignment: a script copies a document by construction only.
#include <angelscript.h>
#include <new>
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/INI.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script engine hands over raw memory for the object, so the document has to be built
		// in place with placement new; assigning to *self here would work on an INI that does not
		// exist yet.
		void LoadConstruct(const String& path, INI* self) { new (self) INI(path.view()); }

		/// A failed load leaves an empty document, whatever it held before.
		bool Load(const String& path, INI* self)
		{
			if (self->load(path.view()))
			{
				return true;
			}
			self->clear();
			return false;
		}

		bool IsEmpty(const INI* self) noexcept { return self->isEmpty(); }

		// Backs the implicit bool conversion, so a script's "if (ini)" asks whether the document
		// has content, not whether the last load succeeded: a document that reports itself empty
		// gives false even after a load that returned true.
		bool NotEmpty(const INI* self) noexcept { return not self->isEmpty(); }

		bool HasSection(const String& section, const INI* self) { return self->hasSection(section.view()); }

		bool HasValue(const String& section, const String& key, const INI* self)
		{
			return self->hasValue(section.view(), key.view());
		}

		String GetValue(const String& section, const String& key, const INI* self)
		{
			return self->getValue(section.view(), key.view());
		}

		bool HasGlobalValue(const String& key, const INI* self) { return self->hasGlobalValue(key.view()); }

		String GetGlobalValue(const String& key, const INI* self) { return self->getGlobalValue(key.view()); }

		// The section and the key arrive in one string, which goes to the engine's operator[]
		// whole; the splitting is the engine's, so its rules hold for scripts too.
		String Index(const String& sectionAndKey, const INI* self) { return (*self)[sectionAndKey.view()]; }

		void AddSection(const String& section, INI* self) { self->addSection(section.view()); }

		void RemoveSection(const String& section, INI* self) { self->removeSection(section.view()); }

		void Write(const String& section, const String& key, const String& value, INI* self)
		{
			self->write(section.view(), key.view(), value.view());
		}

		void WriteGlobal(const String& key, const String& value, INI* self) { self->writeGlobal(key.view(), value.view()); }

		bool Save(const String& path, const INI* self) { return self->save(path.view()); }
	}

	// Behaviours and methods are attached to the type by name, so INI must already be registered
	// with the engine when this runs, and so must String, which the declarations mention.
	void RegisterINI(asIScriptEngine* engine)
	{
		const char* type = "INI";
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<INI>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(const INI& in)", asFUNCTION(CopyConstruct<INI>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(const String& in)", asFUNCTION(LoadConstruct),
			asCALL_CDECL_OBJLAST);
		// Runs the destructor only. The memory belongs to the script engine, which frees it
		// itself, just as it supplied it to the constructors above.
		engine->RegisterObjectBehaviour(type, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<INI>),
			asCALL_CDECL_OBJLAST);

		// For the wrappers above, which take the object as their last parameter. The function
		// pointer is type-erased, so the compiler does not notice when a declaration and its
		// wrapper disagree in parameters or return type; change both together.
		const auto last = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJLAST);
		};
		last("bool load(const String& in)", asFUNCTION(Load));
		// Takes and returns nothing, so the engine's method can be bound directly, with the object
		// passed as this.
		engine->RegisterObjectMethod(type, "void clear()", asMETHOD(INI, clear), asCALL_THISCALL);
		last("bool isEmpty() const", asFUNCTION(IsEmpty));
		last("bool opImplConv() const", asFUNCTION(NotEmpty));
		last("bool hasSection(const String& in) const", asFUNCTION(HasSection));
		last("bool hasValue(const String& in, const String& in) const", asFUNCTION(HasValue));
		last("String getValue(const String& in, const String& in) const", asFUNCTION(GetValue));
		last("bool hasGlobalValue(const String& in) const", asFUNCTION(HasGlobalValue));
		last("String getGlobalValue(const String& in) const", asFUNCTION(GetGlobalValue));
		last("String opIndex(const String& in) const", asFUNCTION(Index));
		last("void addSection(const String& in)", asFUNCTION(AddSection));
		last("void removeSection(const String& in)", asFUNCTION(RemoveSection));
		last("void write(const String& in, const String& in, const String& in)", asFUNCTION(Write));
		last("void writeGlobal(const String& in, const String& in)", asFUNCTION(WriteGlobal));
		last("bool save(const String& in)", asFUNCTION(Save));
	}
}
