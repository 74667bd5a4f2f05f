// The engine's UTF-32 String as the script's string type: literals through the process's string factory, and the
// type's operators and methods. Positions and lengths count code points.
#include <angelscript.h>
#include <new>
#include "engine/script/ScriptStringFactory.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		constexpr const char* OutOfRange = "Out of range";

		void Construct(String* self) { new (self) String(); }

		// ---- object first ----

		bool Equals(const String& self, const String& other) noexcept { return self == other; }

		/// By code point as unsigned 32-bit values, a proper prefix first.
		int32 Compare(const String& self, const String& other) noexcept
		{
			const auto order = self <=> other;
			return (order < 0) ? -1 : ((order > 0) ? 1 : 0);
		}

		String Add(const String& self, const String& other) { return self + other; }

		// ---- object last ----

		char32* At(const uint32 index, String* self)
		{
			if (index >= self->size())
			{
				SetScriptException(OutOfRange);
				return nullptr;
			}
			return &(*self)[index];
		}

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
			return self->substr(start, (count < 0) ? String::npos : static_cast<String::size_type>(count));
		}

		/// A position past the end throws the engine's out-of-range error.
		void Insert(const uint32 position, const String& other, String* self) { self->insert(position, other.view()); }

		void Erase(const uint32 position, const int32 count, String* self)
		{
			self->erase(position, (count < 0) ? String::npos : static_cast<String::size_type>(count));
		}

		[[nodiscard]] int32 Found(const String::size_type position) noexcept
		{
			return (position == String::npos) ? -1 : static_cast<int32>(position);
		}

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

}

#include "string.inc"
