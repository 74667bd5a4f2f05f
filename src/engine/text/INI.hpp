#pragma once
// An INI document: named sections in file order, each with keys in file order, plus the global section
// (the empty name) for keys that come before the first header.
#include <memory>

#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/fs/FilePath.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class INI
	{
	public:
		struct Value
		{
			String key;
			String value;
		};

		struct Section
		{
			String name;
			Array<Value> values;
		};

		INI() noexcept;

		/// An empty document, then load; a failed load leaves it empty.
		explicit INI(StringView path, const Optional<TextEncoding>& encoding = none);

		INI(const INI& other);
		INI(INI&& other) noexcept;
		INI& operator=(const INI& other);
		INI& operator=(INI&& other) noexcept;
		~INI();

		/// Reads the file into the document, adding to what it holds. False when the file does not open
		/// (the document is unchanged) or when a line is malformed (the document is then cleared).
		bool load(StringView path, const Optional<TextEncoding>& encoding = none);

		void clear() noexcept;

		/// No section at all.
		[[nodiscard]] bool isEmpty() const noexcept;
		[[nodiscard]] explicit operator bool() const noexcept { return not isEmpty(); }

		[[nodiscard]] bool hasSection(StringView section) const;
		/// Appends an empty section unless one of that name exists.
		void addSection(StringView section);
		/// Removes the section and its values; nothing when it is missing.
		void removeSection(StringView section);

		[[nodiscard]] bool hasValue(StringView section, StringView key) const;
		/// The stored value, valid until the document changes, or an empty String when it is missing.
		[[nodiscard]] const String& getValue(StringView section, StringView key) const;

		[[nodiscard]] bool hasGlobalValue(StringView key) const;
		[[nodiscard]] const String& getGlobalValue(StringView key) const;

		/// "section.key", split at the first '.'; "key" and ".key" name the global key.
		[[nodiscard]] const String& operator[](StringView sectionAndKey) const;

		/// Sets the value, appending the section or the key when missing; an existing key keeps its place.
		void write(StringView section, StringView key, StringView value);
		void writeGlobal(StringView key, StringView value);

		/// Writes UTF-8 with BOM and CR LF: the global section first without a header, then each named
		/// section. False, with nothing written, when the text would not load back as this document, and
		/// false when the file cannot be written; the old file survives any failure.
		bool save(StringView path) const;

		[[nodiscard]] const Array<Section>& sections() const noexcept { return m_sections; }

	private:
		struct Index;

		Array<Section> m_sections;
		// Null only in a moved-from document, which reads as empty.
		std::unique_ptr<Index> m_index;
		String m_empty;

		[[nodiscard]] const Value* findValue(StringView section, StringView key) const;
		Section& sectionFor(StringView section);
		// One line of the reading rules; false for a malformed line.
		bool readLine(StringView line, String& currentSection);
		[[nodiscard]] String format() const;
		[[nodiscard]] bool readsBackAs(const String& text) const;
	};
}
