// The engine's UTF-32 String as the script's string type: literals through the process's string factory, and the
// type's operators and methods. Positions and lengths count code points.
#include <angelscript.h>
#include <new>
#include "engine/script/ScriptStringFactory.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Gives scripts the engine's String as their own string type. Free functions adapt what
		// the engine's members do not offer in script form: checked element access, negative
		// counts meaning "to the end", and -1 in place of npos for a failed search. RegisterString
		// then binds these functions and the plain members, choosing for each the calling
		// convention that matches where the object stands in its parameter list. Failed element
		// access sets the script exception and returns null.
		constexpr const char* OutOfRange = "Out of range";

		void Construct(String* self) { new (self) String(); }

		// ---- object first ----

		bool Equals(const String& self, const String& other) noexcept { return self == other; }

		/// By code point as unsigned 32-bit values, a proper prefix first.
		int32 Compare(const String& self, const String& other) noexcept
		{
			const auto order = self <=> other;
			// Reduces the ordering to the sign that the script's comparison operators test: "ab"
			// against "abc" gives -1, and equal strings give 0.
			return (order < 0) ? -1 : ((order > 0) ? 1 : 0);
		}

		String Add(const String& self, const String& other) { return self + other; }

		// ---- object last ----

		char32* At(const uint32 index, String* self)
		{
			// A script's -1 arrives as 4294967295 in the unsigned parameter, so this one test
			// refuses negative indices too.
			if (index >= self->size())
			{
				SetScriptException(OutOfRange);
				return nullptr;
			}
			// The pointer becomes a reference in the script and refers into the string's own
			// storage, so it is good only until the string reallocates or is destroyed.
			return &(*self)[index];
		}

		// Scripts see a 32-bit length, so the value is exact only up to 4294967295 code points.
		uint32 Size(const String* self) noexcept { return static_cast<uint32>(self->size()); }

		void Resize(const uint32 length, String* self) { self->resize(length); }

		bool Empty(const String* self) noexcept { return self->empty(); }

		char32* Front(String* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return nullptr;
			}
			return &self->front();
		}

		char32* Back(String* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return nullptr;
			}
			return &self->back();
		}

		/// From start, count code points (a negative count, or one past the end, up to the end); empty when start is
		/// at or past the end, or the count is 0.
		String Substring(const uint32 start, const int32 count, const String* self)
		{
			if ((start >= self->size()) || (count == 0))
			{
				return String{};
			}
			// The sign is tested before the cast because only -1 would turn into npos by itself;
			// -2 would become another huge number.
			return self->substr(start, (count < 0) ? String::npos : static_cast<String::size_type>(count));
		}

		/// A position past the end throws the engine's out-of-range error.
		void Insert(const uint32 position, const String& other, String* self) { self->insert(position, other.view()); }

		void Erase(const uint32 position, const int32 count, String* self)
		{
			// The script default of -1 becomes npos, so erase(2) removes everything from position
			// 2 on.
			self->erase(position, (count < 0) ? String::npos : static_cast<String::size_type>(count));
		}

		// Turns a search result into the script's form, where -1 means not found. Positions keep
		// their value up to 2147483647, the largest int32.
		[[nodiscard]] int32 Found(const String::size_type position) noexcept
		{
			return (position == String::npos) ? -1 : static_cast<int32>(position);
		}

		// The inverse case, for the start of a backward search: a negative start means the end of
		// the string, while 0 stays position 0.
		[[nodiscard]] String::size_type FromEnd(const int32 start) noexcept
		{
			return (start < 0) ? String::npos : static_cast<String::size_type>(start);
		}

		int32 IndexOf(const String& text, const uint32 start, const String* self)
		{
			return Found(self->indexOf(text.view(), start));
		}

		int32 LastIndexOf(const String& text, const int32 start, const String* self)
		{
			// The two uses of -1 meet here: as the start it asks for a search from the end, as the
			// result it says that nothing was found.
			return Found(self->lastIndexOf(text.view(), FromEnd(start)));
		}

		int32 IndexOfAny(const String& set, const uint32 start, const String* self)
		{
			return Found(self->indexOfAny(set.view(), start));
		}

		int32 IndexNotOfAny(const String& set, const uint32 start, const String* self)
		{
			return Found(self->indexNotOfAny(set.view(), start));
		}

		int32 LastIndexOfAny(const String& set, const int32 start, const String* self)
		{
			return Found(self->lastIndexOfAny(set.view(), FromEnd(start)));
		}

		int32 LastIndexNotOfAny(const String& set, const int32 start, const String* self)
		{
			return Found(self->lastIndexNotOfAny(set.view(), FromEnd(start)));
		}
	}

	// Binds the type's behaviours and methods. The type name itself must already be registered
	// with the engine, since the string factory and the behaviours refer to it.
	void RegisterString(asIScriptEngine* engine)
	{
		// The engine keeps this pointer without owning it, so the factory has to outlive the
		// script engine.
		engine->RegisterStringFactory("String", &CStdStringFactory::Get());

		const char* type = "String";
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Construct), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(const String &in)",
			asFUNCTION(CopyConstruct<String>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<String>),
			asCALL_CDECL_OBJLAST);

		const auto member = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		// The convention must match the position of self. Add takes two strings, so binding it as
		// object last would still compile but would join them in reverse.
		const auto first = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJFIRST);
		};
		const auto last = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJLAST);
		};
		member("String &opAssign(const String &in)", asMETHODPR(String, operator=, (const String&), String&));
		// operator+= is overloaded, and the written signature picks the String form here; the
		// char32 form is bound below as opShl.
		member("String &opAddAssign(const String &in)", asMETHODPR(String, operator+=, (const String&), String&));
		first("bool opEquals(const String &in) const", asFUNCTION(Equals));
		first("int opCmp(const String &in) const", asFUNCTION(Compare));
		first("String opAdd(const String &in) const", asFUNCTION(Add));
		last("char32 &opIndex(uint)", asFUNCTION(At));
		// One function serves both forms; the const in the declaration is what stops a script from
		// writing through a const string.
		last("const char32 &opIndex(uint) const", asFUNCTION(At));
		last("uint size() const", asFUNCTION(Size));
		last("uint length() const", asFUNCTION(Size));
		last("void resize(uint)", asFUNCTION(Resize));
		last("bool empty() const", asFUNCTION(Empty));
		last("bool isEmpty() const", asFUNCTION(Empty));
		// The member returns the string itself, so appends chain: s << 65 << 66 adds "AB".
		member("String& opShl(uint ch)", asMETHODPR(String, operator+=, (char32), String&));
		member("void push_front(uint ch)", asMETHOD(String, push_front));
		member("void push_back(uint ch)", asMETHOD(String, push_back));
		member("void pop_front()", asMETHOD(String, pop_front));
		member("void pop_front_N(size_t)", asMETHOD(String, pop_front_N));
		member("void pop_back()", asMETHOD(String, pop_back));
		member("void pop_back_N(size_t)", asMETHOD(String, pop_back_N));
		// front and back check for an empty String, which the engine's members leave undefined.
		last("char32& front()", asFUNCTION(Front));
		last("const char32& front() const", asFUNCTION(Front));
		last("char32& back()", asFUNCTION(Back));
		last("const char32& back() const", asFUNCTION(Back));
		// With both defaults, substr() gives a copy of the whole string.
		last("String substr(uint start = 0, int count = -1) const", asFUNCTION(Substring));
		last("void insert(uint pos, const String &in other)", asFUNCTION(Insert));
		last("void erase(uint pos, int count = -1)", asFUNCTION(Erase));
		last("int indexOf(const String &in, uint start = 0) const", asFUNCTION(IndexOf));
		last("int lastIndexOf(const String &in, int start = -1) const", asFUNCTION(LastIndexOf));
		last("int indexOfAny(const String &in, uint start = 0) const", asFUNCTION(IndexOfAny));
		last("int indexNotOfAny(const String &in, uint start = 0) const", asFUNCTION(IndexNotOfAny));
		last("int lastIndexOfAny(const String &in, int start = -1) const", asFUNCTION(LastIndexOfAny));
		last("int lastIndexNotOfAny(const String &in, int start = -1) const", asFUNCTION(LastIndexNotOfAny));
	}
}
