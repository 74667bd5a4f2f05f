// The INI document: sections and their values in file order in arrays, with hash indexes by name beside them
// (INI::Index), so lookups take constant time and format() writes them in the order read. ClassifyLine reads a line
// both for load and for the check of a save: save formats the whole document and reads the text back in memory
// first (readsBackAs), and refuses a document whose text would read as another one (a key holding '=', a section
// name holding ']', a line break in a value) rather than write it; the text then goes through TextFileSave.
#include "engine/text/INI.hpp"

#include <absl/container/flat_hash_map.h>

#include <utility>

#include "engine/fs/TextFileSave.hpp"
#include "engine/fs/TextReader.hpp"

namespace vlk
{
	// Section name -> its position and its key index; both keyed by String, looked up by StringView.
	struct INI::Index
	{
		struct Entry
		{
			std::size_t position = 0;
			absl::flat_hash_map<String, std::size_t, StringHash, StringEqual> keys;
		};

		absl::flat_hash_map<String, Entry, StringHash, StringEqual> sections;

		[[nodiscard]] const Entry* find(const StringView name) const
		{
			const auto it = sections.find(name);
			return (it == sections.end()) ? nullptr : &it->second;
		}
	};

	namespace
	{
		constexpr StringView Global{};

		// String::trim's set: the code points 0-32 and 127-159.
		constexpr bool IsTrimSpace(const char32 c) noexcept
		{
			return (c <= 32) || ((127 <= c) && (c <= 159));
		}

		StringView TrimView(StringView text) noexcept
		{
			while ((not text.isEmpty()) && IsTrimSpace(text.front()))
			{
				text.remove_prefix(1);
			}
			while ((not text.isEmpty()) && IsTrimSpace(text.back()))
			{
				text.remove_suffix(1);
			}
			return text;
		}

		// One line by the reading rules, before anything is looked up. The views point into the line.
		struct ClassifiedLine
		{
			enum class Kind
			{
				Skip,
				Header,
				Key,
				Malformed
			};

			Kind kind = Kind::Skip;
			StringView name; // the header's name, or the key
			StringView value;
		};

		ClassifiedLine ClassifyLine(const StringView raw) noexcept
		{
			const StringView line = TrimView(raw);
			if (line.isEmpty() || (line.front() == U';') || (line.front() == U'#'))
			{
				return {};
			}
			if (line.front() == U'[')
			{
				// Whatever follows the first ']' is ignored.
				const std::size_t close = line.indexOf(U']');
				if (close == StringView::npos)
				{
					return { ClassifiedLine::Kind::Malformed, {}, {} };
				}
				return { ClassifiedLine::Kind::Header, TrimView(line.substr(1, close - 1)), {} };
			}
			// There are no comments after content: ';' and '#' later in the line belong to the key or value.
			const std::size_t equals = line.indexOf(U'=');
			if ((equals == StringView::npos) || (equals == 0))
			{
				return { ClassifiedLine::Kind::Malformed, {}, {} };
			}
			return { ClassifiedLine::Kind::Key, TrimView(line.substr(0, equals)), TrimView(line.substr(equals + 1)) };
		}
	}

	INI::INI() noexcept = default;

	INI::INI(const StringView path, const Optional<TextEncoding>& encoding)
	{
		load(path, encoding);
	}

	INI::INI(const INI& other)
		: m_sections{ other.m_sections },
		  m_index{ other.m_index ? std::make_unique<Index>(*other.m_index) : nullptr }
	{}

	INI::INI(INI&& other) noexcept
		: m_sections{ std::move(other.m_sections) },
		  m_index{ std::move(other.m_index) }
	{
		other.m_sections.clear();
	}

	INI& INI::operator=(const INI& other)
	{
		if (this != &other)
		{
			INI copy{ other };
			*this = std::move(copy);
		}
		return *this;
	}

	INI& INI::operator=(INI&& other) noexcept
	{
		if (this != &other)
		{
			m_sections = std::move(other.m_sections);
			m_index = std::move(other.m_index);
			other.m_sections.clear();
		}
		return *this;
	}

	INI::~INI() = default;

	bool INI::load(const StringView path, const Optional<TextEncoding>& encoding)
	{
		TextReader reader;
		if (not reader.open(path, encoding))
		{
			return false;
		}

		String line;
		String currentSection;
		while (reader.readLine(line))
		{
			if (not readLine(line, currentSection))
			{
				clear();
				return false;
			}
		}
		return true;
	}

	bool INI::readLine(const StringView line, String& currentSection)
	{
		const ClassifiedLine parsed = ClassifyLine(line);
		switch (parsed.kind)
		{
		case ClassifiedLine::Kind::Skip:
			return true;
		case ClassifiedLine::Kind::Malformed:
			return false;
		case ClassifiedLine::Kind::Header:
			if (hasSection(parsed.name))
			{
				return false;
			}
			sectionFor(parsed.name);
			currentSection = String{ parsed.name };
			return true;
		case ClassifiedLine::Kind::Key:
			break;
		}

		// Keys before the first header land in the global section, which is made when it is missing,
		// whatever the document held before; a key already there is then a repeated key.
		Section& section = sectionFor(currentSection);
		Index::Entry& entry = m_index->sections.find(StringView{ currentSection })->second;
		if (entry.keys.contains(parsed.name))
		{
			return false;
		}
		String key{ parsed.name };
		entry.keys.emplace(key, section.values.size());
		section.values.push_back(Value{ std::move(key), String{ parsed.value } });
		return true;
	}

	void INI::clear() noexcept
	{
		m_sections.clear();
		if (m_index)
		{
			m_index->sections.clear();
		}
	}

	bool INI::isEmpty() const noexcept
	{
		return m_sections.isEmpty();
	}

	bool INI::hasSection(const StringView section) const
	{
		return m_index && (m_index->find(section) != nullptr);
	}

	INI::Section& INI::sectionFor(const StringView section)
	{
		if (not m_index)
		{
			m_index = std::make_unique<Index>();
		}
		if (const Index::Entry* entry = m_index->find(section))
		{
			return m_sections[entry->position];
		}
		m_sections.push_back(Section{ String{ section }, {} });
		m_index->sections.emplace(String{ section }, Index::Entry{ m_sections.size() - 1, {} });
		return m_sections.back();
	}

	void INI::addSection(const StringView section)
	{
		sectionFor(section);
	}

	void INI::removeSection(const StringView section)
	{
		if (not m_index)
		{
			return;
		}
		const auto it = m_index->sections.find(section);
		if (it == m_index->sections.end())
		{
			return;
		}
		const std::size_t position = it->second.position;
		m_index->sections.erase(it);
		m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(position));
		for (auto& [name, entry] : m_index->sections)
		{
			if (position < entry.position)
			{
				--entry.position;
			}
		}
	}

	const INI::Value* INI::findValue(const StringView section, const StringView key) const
	{
		if (not m_index)
		{
			return nullptr;
		}
		const Index::Entry* entry = m_index->find(section);
		if (entry == nullptr)
		{
			return nullptr;
		}
		const auto it = entry->keys.find(key);
		if (it == entry->keys.end())
		{
			return nullptr;
		}
		return &m_sections[entry->position].values[it->second];
	}

	bool INI::hasValue(const StringView section, const StringView key) const
	{
		return findValue(section, key) != nullptr;
	}

	const String& INI::getValue(const StringView section, const StringView key) const
	{
		const Value* value = findValue(section, key);
		return value ? value->value : m_empty;
	}

	bool INI::hasGlobalValue(const StringView key) const
	{
		return hasValue(Global, key);
	}

	const String& INI::getGlobalValue(const StringView key) const
	{
		return getValue(Global, key);
	}

	const String& INI::operator[](const StringView sectionAndKey) const
	{
		const std::size_t dot = sectionAndKey.indexOf(U'.');
		if (dot == StringView::npos)
		{
			return getGlobalValue(sectionAndKey);
		}
		return getValue(sectionAndKey.substr(0, dot), sectionAndKey.substr(dot + 1));
	}

	void INI::write(const StringView section, const StringView key, const StringView value)
	{
		Section& target = sectionFor(section);
		Index::Entry& entry = m_index->sections.find(section)->second;
		if (const auto it = entry.keys.find(key); it != entry.keys.end())
		{
			target.values[it->second].value = String{ value };
			return;
		}
		entry.keys.emplace(String{ key }, target.values.size());
		target.values.push_back(Value{ String{ key }, String{ value } });
	}

	void INI::writeGlobal(const StringView key, const StringView value)
	{
		write(Global, key, value);
	}

	String INI::format() const
	{
		// One allocation for the whole text: key + " = " + value + CR LF per value, a header and an empty line
		// per section.
		std::size_t length = 0;
		for (const Section& section : m_sections)
		{
			length += section.name.size() + 6;
			for (const Value& value : section.values)
			{
				length += value.key.size() + value.value.size() + 5;
			}
		}
		String text;
		text.reserve(length);
		const auto appendValues = [&text](const Section& section) {
			for (const Value& value : section.values)
			{
				text.append(value.key);
				text.append(U" = ");
				text.append(value.value);
				text.append(U"\r\n");
			}
			text.append(U"\r\n");
		};

		if (m_index)
		{
			if (const Index::Entry* global = m_index->find(Global))
			{
				appendValues(m_sections[global->position]);
			}
		}
		for (const Section& section : m_sections)
		{
			if (section.name.isEmpty())
			{
				continue;
			}
			text.append(U"[");
			text.append(section.name);
			text.append(U"]\r\n");
			appendValues(section);
		}
		return text;
	}

	bool INI::readsBackAs(const String& text) const
	{
		// The structure that must come back: the global section first when it has values, then the named
		// sections in order, the same keys in order, and the values without their outer white space. Names
		// and keys are unique, so a text that reads as exactly this structure repeats nothing.
		Array<const Section*> expected;
		for (const Section& section : m_sections)
		{
			if (not section.name.isEmpty())
			{
				expected.push_back(&section);
			}
			else if (not section.values.isEmpty())
			{
				expected.push_front(&section);
			}
		}

		// Read the text as the reader will see it: CR dropped, lines split at LF. U+0000 would end a line,
		// and a code point past U+10FFFF cannot be written in UTF-8.
		constexpr std::size_t NoSection = static_cast<std::size_t>(-1);
		std::size_t current = NoSection;
		std::size_t next = 0;
		const auto sectionDone = [&] { return (current == NoSection) || (next == expected[current]->values.size()); };
		const auto check = [&](const StringView line) {
			const ClassifiedLine parsed = ClassifyLine(line);
			switch (parsed.kind)
			{
			case ClassifiedLine::Kind::Skip:
				return true;
			case ClassifiedLine::Kind::Malformed:
				return false;
			case ClassifiedLine::Kind::Header:
			{
				const std::size_t following = (current == NoSection) ? 0 : (current + 1);
				if ((not sectionDone()) || (expected.size() <= following) || (expected[following]->name != parsed.name))
				{
					return false;
				}
				current = following;
				next = 0;
				return true;
			}
			case ClassifiedLine::Kind::Key:
				break;
			}
			if (current == NoSection)
			{
				// Keys before the first header make the global section.
				if (expected.isEmpty() || (not expected.front()->name.isEmpty()))
				{
					return false;
				}
				current = 0;
			}
			const Array<Value>& values = expected[current]->values;
			if ((values.size() <= next) || (values[next].key != parsed.name) ||
				(TrimView(values[next].value) != parsed.value))
			{
				return false;
			}
			++next;
			return true;
		};

		String line;
		for (const char32 c : text)
		{
			if ((c == U'\0') || (0x10FFFF < c))
			{
				return false;
			}
			if (c == U'\r')
			{
				continue;
			}
			if (c != U'\n')
			{
				line.push_back(c);
				continue;
			}
			if (not check(line))
			{
				return false;
			}
			line.clear();
		}
		if (not check(line))
		{
			return false;
		}
		return sectionDone() && (((current == NoSection) ? 0 : (current + 1)) == expected.size());
	}

	bool INI::save(const StringView path) const
	{
		const String text = format();
		if (not readsBackAs(text))
		{
			return false;
		}
		return detail::SaveTextFile(path, text, TextEncoding::UTF8_WITH_BOM);
	}
}
