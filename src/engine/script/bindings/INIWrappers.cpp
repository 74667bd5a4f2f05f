// The engine's INI document as a script value. Lookups return copies, since the engine's references die with the
// next change of the document. There is no assignment: a script copies a document by construction only.
#include <angelscript.h>
#include <new>
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/INI.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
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

}

#include "ini.inc"
