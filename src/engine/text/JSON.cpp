// JSON over nlohmann::json. A document is one shared value; a member is a weak reference to its document and the
// keys that lead to it, followed again on every use, so a member never points into a value that its document has
// removed or replaced, and reads as invalid once the document is gone. Reading never creates a key; writing through
// the non-const operator[] does. A parse checks the nesting depth first, and save goes through the text-file save
// that never loses the old file (TextFileSave).
#include "engine/text/JSON.hpp"
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include "engine/core/Error.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/NativePath.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/fs/TextWriter.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace detail
	{
		// A member: the document it belongs to (not kept alive) and the keys that lead to it.
		struct JSONMember
		{
			std::weak_ptr<JSONDetail> document;
			std::vector<std::string> keys;
		};

		struct JSONDetail
		{
			std::variant<nlohmann::json, JSONMember> value;
		};
	}

	namespace
	{
		using Json = nlohmann::json;
		using detail::JSONDetail;
		using detail::JSONMember;

		constexpr int MaxDepth = 512;

		// A value found for one operation, with its document held alive meanwhile.
		struct Resolved
		{
			std::shared_ptr<JSONDetail> document;
			Json* value = nullptr;
		};

		// Reading fails on a missing key or a parent that is not an object; writing re-creates missing keys by
		// nlohmann's [] rule (null becomes an object; other kinds throw its type error).
		[[nodiscard]] Resolved Resolve(const std::shared_ptr<JSONDetail>& detail, const bool forWriting)
		{
			if (auto* own = std::get_if<Json>(&detail->value))
			{
				return { detail, own };
			}
			const JSONMember& member = std::get<JSONMember>(detail->value);
			auto document = member.document.lock();
			if (!document)
			{
				return {};
			}
			Json* node = &std::get<Json>(document->value);
			for (const std::string& key : member.keys)
			{
				if (forWriting)
				{
					node = &(*node)[key];
					continue;
				}
				if (!node->is_object())
				{
					return {};
				}
				const auto it = node->find(key);
				if (it == node->end())
				{
					return {};
				}
				node = &*it;
			}
			return { std::move(document), node };
		}

		[[nodiscard]] Resolved ResolveForReading(const std::shared_ptr<JSONDetail>& detail)
		{
			return Resolve(detail, false);
		}

		[[nodiscard]] Resolved ResolveForWriting(const std::shared_ptr<JSONDetail>& detail)
		{
			return Resolve(detail, true);
		}

		[[nodiscard]] std::shared_ptr<JSONDetail> MemberOf(const std::shared_ptr<JSONDetail>& parent, std::string key)
		{
			JSONMember member;
			if (const auto* own = std::get_if<JSONMember>(&parent->value))
			{
				member = *own;
			}
			else
			{
				member.document = parent;
			}
			member.keys.push_back(std::move(key));
			return std::make_shared<JSONDetail>(JSONDetail{ std::move(member) });
		}

		// nlohmann parses deep nesting but overflows the stack when it later dumps or copies it, so the depth is
		// checked first, outside strings.
		[[nodiscard]] bool NestingWithin(const std::string& text, const int limit) noexcept
		{
			int depth = 0;
			bool inString = false;
			for (std::size_t i = 0; i < text.size(); ++i)
			{
				const char ch = text[i];
				if (inString)
				{
					if (ch == '\\')
					{
						++i;
					}
					else if (ch == '"')
					{
						inString = false;
					}
				}
				else if (ch == '"')
				{
					inString = true;
				}
				else if (ch == '[' || ch == '{')
				{
					if (++depth > limit)
					{
						return false;
					}
				}
				else if (ch == ']' || ch == '}')
				{
					--depth;
				}
			}
			return true;
		}
	}

	JSON::JSON()
		: m_detail{ std::make_shared<JSONDetail>() }
	{}

	JSON::JSON(std::shared_ptr<detail::JSONDetail> detail, const bool isValid) noexcept
		: m_detail{ std::move(detail) },
		  m_isValid{ isValid }
	{}

	JSON::JSON(const JSON& other) = default;

	JSON::JSON(JSON&& other) noexcept
		: m_detail{ std::exchange(other.m_detail, std::make_shared<JSONDetail>()) },
		  m_isValid{ std::exchange(other.m_isValid, true) }
	{}

	JSON& JSON::operator=(const JSON& other) = default;

	JSON& JSON::operator=(JSON&& other) noexcept
	{
		if (this != &other)
		{
			m_detail = std::exchange(other.m_detail, std::make_shared<JSONDetail>());
			m_isValid = std::exchange(other.m_isValid, true);
		}
		return *this;
	}

	JSON::~JSON() = default;

	JSON JSON::Invalid()
	{
		return JSON{ std::make_shared<JSONDetail>(), false };
	}

	JSON JSON::Load(const StringView path, const bool allowExceptions)
	{
		TextReader reader{ path };
		if (!reader.isOpen())
		{
			if (allowExceptions)
			{
				throw Error{ Fmt(U"JSON::load(): failed to open `{}`", path) };
			}
			return Invalid();
		}
		return Parse(reader.readAll(), allowExceptions);
	}

	JSON JSON::Parse(const StringView text, const bool allowExceptions)
	{
		const std::string utf8 = text.toUTF8();
		String failure;
		if (!NestingWithin(utf8, MaxDepth))
		{
			failure = U"JSON::Parse(): nesting deeper than 512 levels";
		}
		else
		{
			try
			{
				auto detail = std::make_shared<JSONDetail>(JSONDetail{ Json::parse(utf8, nullptr, true, false) });
				return JSON{ std::move(detail), true };
			}
			catch (const nlohmann::json::exception& error)
			{
				// Not only parse errors: "1e400" is out of range.
				failure = U"JSON::Parse(): " + TextCodec::FromANSI(error.what());
			}
		}
		if (allowExceptions)
		{
			throw Error{ std::move(failure) };
		}
		return Invalid();
	}

	JSON JSON::operator[](const StringView key) const
	{
		if (!m_isValid)
		{
			return Invalid();
		}
		const Resolved resolved = ResolveForReading(m_detail);
		if (!resolved.value)
		{
			return Invalid();
		}
		std::string utf8 = key.toUTF8();
		if (!resolved.value->is_object() || !resolved.value->contains(utf8))
		{
			throw Error{ Fmt(U"JSON::operator [](StringView) const: Key `{}` not found", key) };
		}
		return JSON{ MemberOf(m_detail, std::move(utf8)), true };
	}

	JSON JSON::operator[](const StringView key)
	{
		if (!m_isValid)
		{
			return Invalid();
		}
		const Resolved resolved = ResolveForWriting(m_detail);
		if (!resolved.value)
		{
			return Invalid();
		}
		std::string utf8 = key.toUTF8();
		(void)(*resolved.value)[utf8];
		return JSON{ MemberOf(m_detail, std::move(utf8)), true };
	}

	bool JSON::hasElement(const StringView key) const
	{
		if (!m_isValid)
		{
			return false;
		}
		const Resolved resolved = ResolveForReading(m_detail);
		return resolved.value && resolved.value->is_object() && resolved.value->contains(key.toUTF8());
	}

	bool JSON::remove(const StringView key)
	{
		if (!m_isValid)
		{
			return false;
		}
		const Resolved resolved = ResolveForReading(m_detail);
		return resolved.value && resolved.value->is_object() && (resolved.value->erase(key.toUTF8()) != 0);
	}

	JSON& JSON::operator=(const double value)
	{
		const Resolved resolved = ResolveForWriting(m_detail);
		if (resolved.value)
		{
			*resolved.value = value;
			m_isValid = true;
		}
		return *this;
	}

	JSON& JSON::operator=(const StringView value)
	{
		const Resolved resolved = ResolveForWriting(m_detail);
		if (resolved.value)
		{
			*resolved.value = value.toUTF8();
			m_isValid = true;
		}
		return *this;
	}

	template <>
	Optional<double> JSON::getOpt<double>() const
	{
		if (!m_isValid)
		{
			return none;
		}
		const Resolved resolved = ResolveForReading(m_detail);
		if (!resolved.value || !resolved.value->is_number())
		{
			return none;
		}
		return resolved.value->get<double>();
	}

	template <>
	Optional<String> JSON::getOpt<String>() const
	{
		if (!m_isValid)
		{
			return none;
		}
		const Resolved resolved = ResolveForReading(m_detail);
		if (!resolved.value || !resolved.value->is_string())
		{
			return none;
		}
		return TextCodec::DecodeUTF8(resolved.value->get_ref<const std::string&>());
	}

	String JSON::format(const char32 indentChar, const std::size_t indentCount) const
	{
		if (!m_isValid)
		{
			return {};
		}
		const Resolved resolved = ResolveForReading(m_detail);
		if (!resolved.value)
		{
			return {};
		}
		const char indent = (indentChar < 0x80) ? char(indentChar) : ' ';
		return TextCodec::DecodeUTF8(
			resolved.value->dump(int(indentCount), indent, false, Json::error_handler_t::strict));
	}

	bool JSON::save(const StringView path) const
	{
		if (!isValid())
		{
			return false;
		}
		String text;
		try
		{
			text = format(U' ', 2);
		}
		catch (const nlohmann::json::type_error&)
		{
			return false;
		}
		return detail::SaveTextFile(path, text, TextEncoding::UTF8_WITH_BOM);
	}

	bool JSON::isValid() const noexcept
	{
		if (!m_isValid)
		{
			return false;
		}
		if (std::holds_alternative<Json>(m_detail->value))
		{
			return true;
		}
		try
		{
			return ResolveForReading(m_detail).value != nullptr;
		}
		catch (...)
		{
			return false;
		}
	}

	void FormatValueInto(FormatBuffer& buffer, const JSON& value)
	{
		buffer.text.append(value.format(U' ', 2));
	}
}
