// replay-area: text
// INI files: the first byte picks the encoding given to load (none, UTF-8, UTF-16 LE, UTF-16 BE), the rest is the
// file. A document that saves loads back as the same sections (an empty global section is not written).
#include <cstdio>
#include <vector>
#include "FuzzFiles.hpp"
#include "FuzzTarget.hpp"
#include "engine/text/INI.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	/// The sections as a saved file holds them: the global section first, and only when it has values (a "[]"
	/// header names it too), then the named sections in order.
	std::vector<const vlk::INI::Section*> AsSaved(const vlk::INI& document)
	{
		std::vector<const vlk::INI::Section*> sections;
		for (const vlk::INI::Section& section : document.sections())
		{
			if (!section.name.isEmpty())
			{
				sections.push_back(&section);
			}
			else if (!section.values.isEmpty())
			{
				sections.insert(sections.begin(), &section);
			}
		}
		return sections;
	}

	bool SameSections(const vlk::INI& a, const vlk::INI& b)
	{
		const std::vector<const vlk::INI::Section*> left = AsSaved(a);
		const std::vector<const vlk::INI::Section*> right = AsSaved(b);
		if (left.size() != right.size())
		{
			return false;
		}
		for (size_t i = 0; i < left.size(); ++i)
		{
			if ((left[i]->name != right[i]->name) || (left[i]->values.size() != right[i]->values.size()))
			{
				return false;
			}
			for (size_t k = 0; k < left[i]->values.size(); ++k)
			{
				if ((left[i]->values[k].key != right[i]->values[k].key) ||
					(left[i]->values[k].value != right[i]->values[k].value))
				{
					return false;
				}
			}
		}
		return true;
	}
}

VELKOR_FUZZ_TARGET(ini)
{
	using namespace vlk;
	if (size == 0)
	{
		return;
	}
	const Optional<TextEncoding> encodings[] = { none, TextEncoding::UTF8_NO_BOM, TextEncoding::UTF16LE,
		TextEncoding::UTF16BE };
	const Optional<TextEncoding> encoding = encodings[data[0] % 4];

	static const std::string path = fuzz::ScratchPath("ini.ini");
	static const std::string savedPath = fuzz::ScratchPath("ini-saved.ini");
	if (!fuzz::WriteScratch(path, data + 1, size - 1))
	{
		return;
	}
	INI document;
	const bool loaded = document.load(TextCodec::DecodeUTF8(path), encoding);
	VELKOR_FUZZ_CHECK(loaded || document.isEmpty());
	for (const INI::Section& section : document.sections())
	{
		for (const INI::Value& value : section.values)
		{
			VELKOR_FUZZ_CHECK(document.hasValue(section.name, value.key));
		}
	}
	if (loaded && document.save(TextCodec::DecodeUTF8(savedPath)))
	{
		const INI again{ TextCodec::DecodeUTF8(savedPath) };
		VELKOR_FUZZ_CHECK(SameSections(document, again));
	}
	std::remove(path.c_str());
	std::remove(savedPath.c_str());
}
