// The script builder: turns a main file (or code) and the files it includes into the sections of one module, and
// builds it. ScriptData runs one builder per build, on the thread that creates or reloads the script. The
// pre-processor never shortens a section: what it removes becomes spaces (line breaks stay), so the rows and columns
// of the library's messages point at what the author wrote. Includes are read only through the IScriptIncludeReader
// the builder is given, which decides the folders a build may reach; ScriptDiskIncludeReader is the one for disk.
#include "engine/script/ScriptBuilder.hpp"
#include <angelscript.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/TextEncoding.hpp"
#include "engine/fs/TextReader.hpp"
#include "engine/script/ScriptNumberLiterals.hpp"
#include "engine/script/detail/ScriptAbortPoints.hpp"
#include "engine/script/detail/ScriptConstantOperands.hpp"
#include "engine/script/detail/ScriptListAssignments.hpp"
#include "engine/script/detail/ScriptSelfInitialization.hpp"
#include "engine/text/TextCodec.hpp"

using namespace AngelScript;

namespace vlk
{
	namespace
	{
		/// Larger includes are refused as unreadable rather than allocated.
		constexpr long MaxIncludeBytes = (256L << 20);

		[[nodiscard]] bool IsSpaceOrComment(const int tokenClass) noexcept
		{
			return (tokenClass == asTC_WHITESPACE) || (tokenClass == asTC_COMMENT);
		}

		[[nodiscard]] std::string RealPath(const std::string& path)
		{
			char* resolved = ::realpath(path.c_str(), nullptr);
			if (!resolved)
			{
				return {};
			}
			std::string result{ resolved };
			std::free(resolved);
			return result;
		}

		[[nodiscard]] bool IsBelow(const std::string& path, const std::string& folder)
		{
			if (folder.empty())
			{
				return false;
			}
			if (folder == "/")
			{
				return true;
			}
			return (path.size() > folder.size()) && (path.compare(0, folder.size(), folder) == 0) &&
				(path[folder.size()] == '/');
		}
	}

	ScriptDiskIncludeReader::ScriptDiskIncludeReader(const std::vector<std::string>& allowedFolders)
	{
		for (const std::string& folder : allowedFolders)
		{
			if (std::string real = RealPath(folder); !real.empty())
			{
				m_allowed.push_back(std::move(real));
			}
		}
	}

	IScriptIncludeReader::Result ScriptDiskIncludeReader::read(const std::string& absoluteName, std::string& bytes)
	{
		// Opened before the folder check: a missing file has no real path, and must report that it does not open.
		std::FILE* file = std::fopen(absoluteName.c_str(), "rb");
		if (!file)
		{
			return Result::OpenFailed;
		}

		const std::string real = RealPath(absoluteName);
		bool allowed = false;
		for (const std::string& folder : m_allowed)
		{
			allowed = allowed || IsBelow(real, folder);
		}
		if (!allowed)
		{
			std::fclose(file);
			return Result::Outside;
		}

		// A folder opens too, but holds no bytes to read.
		struct stat status{};
		if ((::fstat(::fileno(file), &status) != 0) || !S_ISREG(status.st_mode))
		{
			std::fclose(file);
			return Result::LoadFailed;
		}
		long size = -1;
		if (std::fseek(file, 0, SEEK_END) == 0)
		{
			size = std::ftell(file);
			std::fseek(file, 0, SEEK_SET);
		}
		if ((size < 0) || (size > MaxIncludeBytes))
		{
			std::fclose(file);
			return Result::LoadFailed;
		}
		bytes.resize(static_cast<std::size_t>(size));
		const std::size_t got = (size > 0) ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
		std::fclose(file);
		if ((got == 0) && (size > 0))
		{
			return Result::LoadFailed;
		}
		bytes.resize(got);
		return Result::Read;
	}

	ScriptBuilder::ScriptBuilder(IScriptIncludeReader& includeReader)
		: m_includeReader{ includeReader }
	{}

	int ScriptBuilder::startNewModule(asIScriptEngine* engine, const char* moduleName)
	{
		if (!engine)
		{
			return -1;
		}
		m_engine = engine;
		m_module = engine->GetModule(moduleName, asGM_ALWAYS_CREATE);
		if (!m_module)
		{
			return -1;
		}
		m_includedFiles.clear();
		m_currentClass.clear();
		m_currentNamespace.clear();
		m_declarations.clear();
		m_typeMetadata.clear();
		m_functionMetadata.clear();
		m_variableMetadata.clear();
		m_classMetadata.clear();
		m_sections.clear();
		m_sourceBytes = 0;
		m_functions = 0;
		return 0;
	}

	int ScriptBuilder::addSectionFromFile(const String& path, std::vector<std::string>& reportedIncludes)
	{
		const std::string sectionName = path.toUTF8();
		if (m_includedFiles.contains(sectionName))
		{
			return 0;
		}
		BinaryReader reader{ path };
		if (!reader.isOpen())
		{
			return -1;
		}
		std::string bytes(static_cast<std::size_t>(std::max<int64>(reader.size(), 0)), '\0');
		const int64 got = bytes.empty() ? 0 : reader.read(bytes.data(), 0, static_cast<int64>(bytes.size()));
		bytes.resize(static_cast<std::size_t>(std::max<int64>(got, 0)));
		return addSectionFromBytes(sectionName, bytes, reportedIncludes);
	}

	int ScriptBuilder::addSectionFromBytes(const std::string& sectionName, const std::string_view bytes,
		std::vector<std::string>& reportedIncludes)
	{
		if (m_includedFiles.contains(sectionName))
		{
			return 0;
		}
		m_includedFiles.insert(sectionName);

		std::string text;
		MemoryViewReader probe{ bytes.data(), static_cast<int64>(bytes.size()) };
		const TextEncoding encoding = Unicode::GetTextEncoding(probe);
		if (encoding == TextEncoding::UTF8_WITH_BOM)
		{
			text.assign(bytes.substr(3));
		}
		else if ((encoding == TextEncoding::UTF16LE) || (encoding == TextEncoding::UTF16BE))
		{
			// The text reader stops at U+0000; reading on puts the stops back, so a NUL ends nothing early.
			TextReader textReader{ std::make_unique<MemoryViewReader>(bytes.data(), static_cast<int64>(bytes.size())) };
			String all;
			String part;
			bool first = true;
			while (textReader.readAll(part))
			{
				if (!first)
				{
					all.push_back(U'\0');
				}
				all.append(part);
				first = false;
			}
			text = TextCodec::EncodeUTF8(all);
		}
		else
		{
			text.assign(bytes);
		}

		const int r = processSection(text.data(), text.size(), sectionName, 0, reportedIncludes);
		return (r < 0) ? r : 1;
	}

	int ScriptBuilder::addSectionFromMemory(std::vector<std::string>& reportedIncludes, const char* sectionName,
		const char* code, const std::size_t length, const int lineOffset)
	{
		const std::string name = sectionName ? sectionName : "";
		if (m_includedFiles.contains(name))
		{
			return 0;
		}
		m_includedFiles.insert(name);
		const int r = processSection(code, length, name, lineOffset, reportedIncludes);
		return (r < 0) ? r : 1;
	}

	bool ScriptBuilder::mayDeclareDestructor() const
	{
		return std::any_of(m_sections.begin(), m_sections.end(),
			[](const Section& section) { return detail::MayDeclareScriptDestructor(section.code); });
	}

	int ScriptBuilder::buildModule()
	{
		std::vector<std::string*> codes;
		for (Section& section : m_sections)
		{
			codes.push_back(&section.code);
		}
		ScriptNumberLiterals literals{ m_engine };
		literals.rewrite(codes);
		m_engine->SetEngineProperty(asEP_COPY_SCRIPT_SECTIONS, 1);
		for (const Section& section : m_sections)
		{
			m_module->AddScriptSection(section.name.c_str(), section.code.data(), section.code.size(), section.lineOffset);
		}
		if (!literals.declarations().empty())
		{
			m_module->AddScriptSection(ScriptNumberLiterals::SectionName, literals.declarations().data(),
				literals.declarations().size(), 0);
		}
		m_sections.clear();

		const int r = m_module->Build();
		if (r < 0)
		{
			return r;
		}

		// Metadata meets what it belongs to only now, since only the built module knows the ids: each noted
		// declaration is looked up in its namespace and class, by its kind (see extractDeclaration).
		for (const Declaration& decl : m_declarations)
		{
			m_module->SetDefaultNamespace(decl.nameSpace.c_str());
			asITypeInfo* classType = nullptr;
			if (!decl.parentClass.empty())
			{
				classType = m_module->GetTypeInfoByDecl(decl.parentClass.c_str());
				if (!classType)
				{
					continue;
				}
			}
			auto classTable = [&]() -> ClassMetadata& {
				ClassMetadata& table = m_classMetadata[classType->GetTypeId()];
				table.className = decl.parentClass;
				return table;
			};
			auto addFunction = [&](asIScriptFunction* function) {
				if (!function)
				{
					return;
				}
				if (classType)
				{
					classTable().methods[function->GetId()] = decl.metadata;
				}
				else
				{
					m_functionMetadata[function->GetId()] = decl.metadata;
				}
			};
			auto findProperty = [&](const std::string& name) -> int {
				for (asUINT i = 0; i < classType->GetPropertyCount(); ++i)
				{
					const char* propertyName = nullptr;
					classType->GetProperty(i, &propertyName);
					if (propertyName && (name == propertyName))
					{
						return static_cast<int>(i);
					}
				}
				return -1;
			};

			switch (decl.kind)
			{
			case 1:
				if (const int typeId = m_module->GetTypeIdByDecl(decl.declaration.c_str()); typeId >= 0)
				{
					m_typeMetadata[typeId] = decl.metadata;
				}
				break;
			case 2:
				addFunction(classType ? classType->GetMethodByDecl(decl.declaration.c_str())
									  : m_module->GetFunctionByDecl(decl.declaration.c_str()));
				break;
			case 3:
				if (classType)
				{
					if (const int index = findProperty(decl.declaration); index >= 0)
					{
						classTable().properties[index] = decl.metadata;
					}
				}
				else if (const int index = m_module->GetGlobalVarIndexByName(decl.declaration.c_str()); index >= 0)
				{
					m_variableMetadata[index] = decl.metadata;
				}
				break;
			case 4:
				for (const char* prefix : { "get_", "set_" })
				{
					const std::string accessor = prefix + decl.declaration;
					addFunction(classType ? classType->GetMethodByName(accessor.c_str())
										  : m_module->GetFunctionByName(accessor.c_str()));
				}
				break;
			case 5:
				if (classType)
				{
					if (const int index = findProperty(decl.name); index >= 0)
					{
						classTable().properties[index] = decl.metadata;
					}
					else
					{
						addFunction(classType->GetMethodByDecl(decl.declaration.c_str()));
					}
				}
				else if (const int index = m_module->GetGlobalVarIndexByName(decl.name.c_str()); index >= 0)
				{
					m_variableMetadata[index] = decl.metadata;
				}
				else
				{
					addFunction(m_module->GetFunctionByDecl(decl.declaration.c_str()));
				}
				break;
			default:
				break;
			}
		}
		m_module->SetDefaultNamespace("");
		return 0;
	}

	std::vector<std::string> ScriptBuilder::getMetadataForType(const int typeId) const
	{
		const auto it = m_typeMetadata.find(typeId);
		return (it == m_typeMetadata.end()) ? std::vector<std::string>{} : it->second;
	}

	std::vector<std::string> ScriptBuilder::getMetadataForFunction(const int functionId) const
	{
		const auto it = m_functionMetadata.find(functionId);
		return (it == m_functionMetadata.end()) ? std::vector<std::string>{} : it->second;
	}

	std::vector<std::string> ScriptBuilder::getMetadataForVariable(const int variableIndex) const
	{
		const auto it = m_variableMetadata.find(variableIndex);
		return (it == m_variableMetadata.end()) ? std::vector<std::string>{} : it->second;
	}

	std::string ScriptBuilder::AbsolutePath(const std::string& name)
	{
		std::string path = name;
		if (path.empty() || (path[0] != '/'))
		{
			std::string folder;
			if (char* cwd = ::getcwd(nullptr, 0))
			{
				folder = cwd;
				std::free(cwd);
			}
			path = folder + "/" + path;
		}
		for (std::size_t at; (at = path.find("/./")) != std::string::npos;)
		{
			path.erase(at, 2);
		}
		for (std::size_t at; (at = path.find("/../")) != std::string::npos;)
		{
			const std::size_t folderStart = (at == 0) ? std::string::npos : path.rfind('/', at - 1);
			if (folderStart == std::string::npos)
			{
				break;
			}
			path.erase(folderStart, at + 3 - folderStart);
		}
		return path;
	}

	int ScriptBuilder::token(const std::size_t pos, std::size_t& length) const
	{
		asUINT tokenLength = 0;
		const int tokenClass = m_engine->ParseToken(m_code.data() + pos, m_code.size() - pos, &tokenLength);
		length = (tokenLength == 0) ? 1 : tokenLength;
		if (pos + length > m_code.size())
		{
			length = m_code.size() - pos;
		}
		return tokenClass;
	}

	void ScriptBuilder::overwrite(const std::size_t start, const std::size_t length)
	{
		const std::size_t end = std::min(m_code.size(), start + length);
		for (std::size_t i = start; i < end; ++i)
		{
			if (m_code[i] != '\n')
			{
				m_code[i] = ' ';
			}
		}
	}

	// Counted from 1 in bytes, as the library counts the columns of its own messages.
	ScriptBuilder::Place ScriptBuilder::placeAt(const std::size_t pos, const int lineOffset) const
	{
		Place place{ lineOffset + 1, 1 };
		const std::size_t end = std::min(pos, m_code.size());
		for (std::size_t i = 0; i < end; ++i)
		{
			const bool lineBreak = (m_code[i] == '\n');
			place.row += lineBreak ? 1 : 0;
			place.column = lineBreak ? 1 : (place.column + 1);
		}
		return place;
	}

	void ScriptBuilder::writeError(const std::string& section, const Place place, const std::string& message)
	{
		m_engine->WriteMessage(section.c_str(), place.row, place.column, asMSGTYPE_ERROR, message.c_str());
	}

	std::size_t ScriptBuilder::excludeCode(std::size_t pos)
	{
		int nested = 0;
		while (pos < m_code.size())
		{
			std::size_t length = 0;
			const int tokenClass = token(pos, length);
			if ((tokenClass == asTC_UNKNOWN) && (m_code[pos] == '#'))
			{
				m_code[pos] = ' ';
				++pos;
				if (pos >= m_code.size())
				{
					break;
				}
				token(pos, length);
				const std::string word = m_code.substr(pos, length);
				overwrite(pos, length);
				pos += length;
				if (word == "if")
				{
					++nested;
				}
				else if (word == "endif")
				{
					if (nested == 0)
					{
						break;
					}
					--nested;
				}
			}
			else
			{
				overwrite(pos, length);
				pos += length;
			}
		}
		return pos;
	}

	std::size_t ScriptBuilder::skipStatement(std::size_t pos, bool& isFunction)
	{
		isFunction = false;
		bool sawParameters = false;
		int parentheses = 0;
		while (pos < m_code.size())
		{
			std::size_t length = 0;
			const int tokenClass = token(pos, length);
			if ((tokenClass == asTC_KEYWORD) && (length == 1))
			{
				const char c = m_code[pos];
				if (c == '(' || c == '[')
				{
					sawParameters = sawParameters || ((c == '(') && (parentheses == 0));
					++parentheses;
				}
				else if ((c == ')' || c == ']') && (parentheses > 0))
				{
					--parentheses;
				}
				else if ((c == ';') && (parentheses == 0))
				{
					return pos + 1;
				}
				else if ((c == '{') && (parentheses == 0))
				{
					isFunction = sawParameters;
					pos += 1;
					int level = 1;
					while ((pos < m_code.size()) && (level > 0))
					{
						const int inner = token(pos, length);
						if ((inner == asTC_KEYWORD) && (length == 1))
						{
							level += (m_code[pos] == '{') ? 1 : ((m_code[pos] == '}') ? -1 : 0);
						}
						pos += length;
					}
					return pos;
				}
			}
			pos += length;
		}
		return pos;
	}

	std::size_t ScriptBuilder::extractMetadata(std::size_t pos, std::vector<std::string>& metadata)
	{
		while ((pos < m_code.size()) && (m_code[pos] == '['))
		{
			overwrite(pos, 1);
			++pos;
			int level = 1;
			std::string text;
			while ((pos < m_code.size()) && (level > 0))
			{
				std::size_t length = 0;
				const int tokenClass = token(pos, length);
				if ((tokenClass == asTC_KEYWORD) && (length == 1))
				{
					level += (m_code[pos] == '[') ? 1 : ((m_code[pos] == ']') ? -1 : 0);
				}
				if (level > 0)
				{
					text.append(m_code, pos, length);
				}
				if (tokenClass != asTC_WHITESPACE)
				{
					overwrite(pos, length);
				}
				pos += length;
			}
			metadata.push_back(std::move(text));

			while (pos < m_code.size())
			{
				std::size_t length = 0;
				if (!IsSpaceOrComment(token(pos, length)))
				{
					break;
				}
				pos += length;
			}
		}
		return pos;
	}

	// What the declaration after a metadata block is, from its tokens up to the first '{', '=' or ';' outside
	// parentheses: kind 1 a class, interface or enum (the declaration is its name), 2 a function with a body, 3 a
	// variable (by its name), 4 a virtual property (a name and then a body; found through its get_ and set_
	// accessors), 5 a statement with parentheses that ends at ';', which is either a function without a body or a
	// variable made with constructor arguments, so buildModule tries both. 0 for anything else, which is not noted.
	void ScriptBuilder::extractDeclaration(std::size_t pos, std::string& name, std::string& declaration, int& kind)
	{
		kind = 0;
		std::size_t length = 0;
		int tokenClass = 0;
		while (pos < m_code.size())
		{
			tokenClass = token(pos, length);
			const std::string word = m_code.substr(pos, length);
			if (IsSpaceOrComment(tokenClass) || word == "private" || word == "protected" || word == "shared" ||
				word == "external" || word == "final" || word == "abstract")
			{
				pos += length;
				continue;
			}
			break;
		}
		if (pos >= m_code.size())
		{
			return;
		}

		const std::string first = m_code.substr(pos, length);
		if (first == "interface" || first == "class" || first == "enum")
		{
			pos += length;
			while ((pos < m_code.size()) && IsSpaceOrComment(token(pos, length)))
			{
				pos += length;
			}
			if ((pos < m_code.size()) && (token(pos, length) == asTC_IDENTIFIER))
			{
				kind = 1;
				declaration = m_code.substr(pos, length);
			}
			return;
		}

		bool hasParentheses = false;
		int parentheses = 0;
		while (pos < m_code.size())
		{
			tokenClass = token(pos, length);
			const std::string word = m_code.substr(pos, length);
			if (tokenClass == asTC_KEYWORD)
			{
				if ((word == "{") && (parentheses == 0))
				{
					kind = hasParentheses ? 2 : 4;
					break;
				}
				if ((word == "=") && !hasParentheses)
				{
					kind = 3;
					break;
				}
				if (word == ";")
				{
					kind = hasParentheses ? 5 : 3;
					break;
				}
				if (word == "(")
				{
					++parentheses;
					hasParentheses = true;
				}
				else if (word == ")")
				{
					--parentheses;
				}
			}
			else if (tokenClass == asTC_IDENTIFIER)
			{
				if (hasParentheses && (parentheses == 0) && (word == "final" || word == "override"))
				{
					pos += length;
					continue;
				}
				name = word;
			}
			if (tokenClass != asTC_COMMENT)
			{
				declaration += word;
			}
			pos += length;
		}
		if ((kind == 3) || (kind == 4))
		{
			declaration = name;
		}
	}

	bool ScriptBuilder::checkNesting(const std::string& sectionName, const int lineOffset)
	{
		int brackets = 0;
		int statements = 0;
		std::size_t pos = 0;
		while (pos < m_code.size())
		{
			std::size_t length = 0;
			const int tokenClass = token(pos, length);
			if ((tokenClass == asTC_IDENTIFIER) && (length >= MaxIdentifierLength))
			{
				// The library asserts on type names this long and ends the process.
				writeError(sectionName, placeAt(pos, lineOffset), "Script identifier is too long");
				return false;
			}
			if (tokenClass == asTC_KEYWORD)
			{
				const std::string_view word{ m_code.data() + pos, length };
				if (word == "(" || word == "[" || word == "{")
				{
					++brackets;
				}
				else if (word == ")" || word == "]")
				{
					brackets -= (brackets > 0) ? 1 : 0;
				}
				else if (word == "}")
				{
					brackets -= (brackets > 0) ? 1 : 0;
					statements = 0;
				}
				else if (word == ";")
				{
					statements = 0;
				}
				else if (word == "if" || word == "else" || word == "for" || word == "while" || word == "do" ||
					word == "?")
				{
					++statements;
				}
				if (brackets + statements > MaxNesting)
				{
					writeError(sectionName, placeAt(pos, lineOffset), "Script nesting is too deep");
					return false;
				}
			}
			pos += length;
		}
		return true;
	}

	// One section through the pre-processor, in two passes over the library's own tokens, so that a '#' or a '['
	// inside a string or a comment is never taken for a directive or metadata. The first pass drops the `#if`
	// blocks: no word is ever defined, so each `#if word` block is blanked up to its matching `#endif`, the blocks
	// nested in it too. The second pass walks the declarations, following the class and namespace it is in:
	// metadata in brackets is cut out and noted with the declaration it precedes, `#include` names are collected,
	// a `#pragma` fails the build, a `#!` line is blanked, and every other statement is skipped whole, counting the
	// functions with bodies. The limits are checked before the section is kept, since past them the library's
	// build runs for minutes or recurses too deeply; the includes are loaded last, each at most once per build, a
	// relative name from the including file's folder.
	int ScriptBuilder::processSection(const char* text, std::size_t length, const std::string& sectionName,
		const int lineOffset, std::vector<std::string>& reportedIncludes)
	{
		if (length == 0)
		{
			length = text ? std::strlen(text) : 0;
		}
		// Refused before any scan: the library's build time grows faster than the text.
		m_sourceBytes += length;
		if (m_sourceBytes > MaxSourceBytes)
		{
			writeError(sectionName, Place{},
				"Script source is too large: more than " + std::to_string(MaxSourceBytes) + " bytes");
			return -1;
		}
		m_code.assign(text ? text : "", length);

		// Conditional blocks. No word is ever defined, so every block goes.
		int nested = 0;
		for (std::size_t pos = 0; pos < m_code.size();)
		{
			std::size_t tokenLength = 0;
			const int tokenClass = token(pos, tokenLength);
			if ((tokenClass != asTC_UNKNOWN) || (m_code[pos] != '#') || (pos + 1 >= m_code.size()))
			{
				pos += tokenLength;
				continue;
			}
			const std::size_t start = pos++;
			token(pos, tokenLength);
			const std::string word = m_code.substr(pos, tokenLength);
			pos += tokenLength;
			if (word == "if")
			{
				std::size_t next = pos;
				int nextClass = (next < m_code.size()) ? token(next, tokenLength) : asTC_UNKNOWN;
				if ((nextClass == asTC_WHITESPACE) && (next + tokenLength < m_code.size()))
				{
					next += tokenLength;
					nextClass = token(next, tokenLength);
				}
				if ((next < m_code.size()) && (nextClass == asTC_IDENTIFIER))
				{
					const std::string identifier = m_code.substr(next, tokenLength);
					pos = next + tokenLength;
					overwrite(start, pos - start);
					if (m_definedWords.contains(identifier))
					{
						++nested;
					}
					else
					{
						pos = excludeCode(pos);
					}
				}
			}
			else if ((word == "endif") && (nested > 0))
			{
				overwrite(start, pos - start);
				--nested;
			}
		}

		// Declarations, metadata and directives.
		struct Include
		{
			std::string name;
			Place place;
		};
		std::vector<Include> includes;
		for (std::size_t pos = 0; pos < m_code.size();)
		{
			std::size_t tokenLength = 0;
			const int tokenClass = token(pos, tokenLength);
			if (IsSpaceOrComment(tokenClass))
			{
				pos += tokenLength;
				continue;
			}
			const std::string word = m_code.substr(pos, tokenLength);
			if (word == "shared" || word == "abstract" || word == "mixin" || word == "external")
			{
				pos += tokenLength;
				continue;
			}

			if (m_currentClass.empty() && (word == "class" || word == "interface"))
			{
				pos += tokenLength;
				while ((pos < m_code.size()) && IsSpaceOrComment(token(pos, tokenLength)))
				{
					pos += tokenLength;
				}
				if ((pos < m_code.size()) && (token(pos, tokenLength) == asTC_IDENTIFIER))
				{
					m_currentClass = m_code.substr(pos, tokenLength);
					while (pos < m_code.size())
					{
						const int inner = token(pos, tokenLength);
						const bool single = (inner == asTC_KEYWORD) && (tokenLength == 1);
						pos += tokenLength;
						if (single && (m_code[pos - 1] == '{'))
						{
							break;
						}
						if (single && (m_code[pos - 1] == ';'))
						{
							m_currentClass.clear();
							break;
						}
					}
				}
				continue;
			}

			if (!m_currentClass.empty() && (word == "}"))
			{
				m_currentClass.clear();
				pos += tokenLength;
				continue;
			}

			if (word == "namespace")
			{
				pos += tokenLength;
				while ((pos < m_code.size()) && IsSpaceOrComment(token(pos, tokenLength)))
				{
					pos += tokenLength;
				}
				if ((pos < m_code.size()) && (token(pos, tokenLength) == asTC_IDENTIFIER))
				{
					if (!m_currentNamespace.empty())
					{
						m_currentNamespace += "::";
					}
					m_currentNamespace += m_code.substr(pos, tokenLength);
				}
				while (pos < m_code.size())
				{
					const int inner = token(pos, tokenLength);
					pos += tokenLength;
					if ((inner == asTC_KEYWORD) && (tokenLength == 1) && (m_code[pos - 1] == '{'))
					{
						break;
					}
				}
				continue;
			}

			if (m_currentClass.empty() && (word == "}") && !m_currentNamespace.empty())
			{
				const std::size_t last = m_currentNamespace.rfind("::");
				m_currentNamespace.erase((last == std::string::npos) ? 0 : last);
				pos += tokenLength;
				continue;
			}

			if (word == "[")
			{
				Declaration decl;
				pos = extractMetadata(pos, decl.metadata);
				extractDeclaration(pos, decl.name, decl.declaration, decl.kind);
				if (decl.kind > 0)
				{
					decl.parentClass = m_currentClass;
					decl.nameSpace = m_currentNamespace;
					m_declarations.push_back(std::move(decl));
				}
				continue;
			}

			if ((tokenClass == asTC_UNKNOWN) && (word == "#") && (pos + 1 < m_code.size()))
			{
				const std::size_t start = pos;
				pos += tokenLength;
				if (m_code[pos] == '!')
				{
					const std::size_t end = m_code.find('\n', start);
					overwrite(start, ((end == std::string::npos) ? m_code.size() : end) - start);
					pos = (end == std::string::npos) ? m_code.size() : end;
					continue;
				}
				if (token(pos, tokenLength) != asTC_IDENTIFIER)
				{
					continue;
				}
				const std::string directive = m_code.substr(pos, tokenLength);
				pos += tokenLength;
				if (directive == "include")
				{
					std::size_t next = pos;
					int nextClass = (next < m_code.size()) ? token(next, tokenLength) : asTC_UNKNOWN;
					if ((nextClass == asTC_WHITESPACE) && (next + tokenLength < m_code.size()))
					{
						next += tokenLength;
						nextClass = token(next, tokenLength);
					}
					if ((next < m_code.size()) && (nextClass == asTC_VALUE) && (tokenLength > 2) &&
						(m_code[next] == '"' || m_code[next] == '\''))
					{
						includes.push_back({ m_code.substr(next + 1, tokenLength - 2), placeAt(start, lineOffset) });
						pos = next + tokenLength;
						overwrite(start, pos - start);
					}
				}
				else if (directive == "pragma")
				{
					writeError(sectionName, Place{}, "Invalid #pragma directive");
					return -1;
				}
				continue;
			}

			const std::size_t statement = pos;
			bool isFunction = false;
			pos = skipStatement(pos, isFunction);
			if (isFunction && (++m_functions > MaxFunctions))
			{
				writeError(sectionName, placeAt(statement, lineOffset),
					"Script defines too many functions: more than " + std::to_string(MaxFunctions));
				return -1;
			}
		}

		if (!checkNesting(sectionName, lineOffset))
		{
			return -1;
		}
		const std::vector<detail::ScriptToken> tokens = detail::SignificantScriptTokens(m_engine, m_code);
		// The library would build it and run the initializer on memory no constructor has made.
		if (const std::optional<detail::ScriptCodeFinding> self = detail::FindSelfInitialization(tokens))
		{
			writeError(sectionName, placeAt(self->position, lineOffset),
				"Script variable '" + self->text + "' is read in its own initialization");
			return -1;
		}
		// Code that never builds, on which the library's compiler would stop the program.
		if (const std::optional<detail::ConstantOperandsFinding> constants = detail::FindConstantOperands(tokens, m_engine))
		{
			writeError(sectionName, placeAt(constants->position, lineOffset),
				"Script operator '" + constants->text +
					(constants->target ? "' cannot assign to null"
						: constants->null ? "' cannot take null (only ==, !=, is and !is can)"
										  : "' is given constants it cannot take"));
			return -1;
		}

		// Code the library builds, or refuses in its own words, rather than stopping on it.
		std::string code = detail::BracketListAssignments(m_code, tokens);
		m_sections.push_back({ sectionName, std::move(code), lineOffset });

		if (includes.empty())
		{
			return 0;
		}
		const std::size_t slash = sectionName.rfind('/');
		const std::string folder = (slash == std::string::npos) ? std::string{} : sectionName.substr(0, slash + 1);
		for (const Include& include : includes)
		{
			const std::string joined = (include.name[0] == '/') ? include.name : (folder + include.name);
			reportedIncludes.push_back(joined);
			const std::string absolute = AbsolutePath(joined);
			if (!m_includedFiles.contains(absolute))
			{
				m_includedFiles.insert(absolute);
				if (const int r = loadIncludedFile(absolute, include.place, sectionName, reportedIncludes); r < 0)
				{
					return r;
				}
			}
		}
		return 0;
	}

	int ScriptBuilder::loadIncludedFile(const std::string& absoluteName, const Place directive,
		const std::string& includingSection, std::vector<std::string>& reportedIncludes)
	{
		std::string bytes;
		switch (m_includeReader.read(absoluteName, bytes))
		{
		case IScriptIncludeReader::Result::OpenFailed:
			writeError(absoluteName, Place{}, "Failed to open script file '" + absoluteName + "'");
			return -1;
		case IScriptIncludeReader::Result::LoadFailed:
			writeError(absoluteName, Place{}, "Failed to load script file '" + absoluteName + "'");
			return -1;
		case IScriptIncludeReader::Result::Outside:
			writeError(includingSection, directive,
				"Script file '" + absoluteName + "' is outside the allowed include folders");
			return -1;
		case IScriptIncludeReader::Result::Read:
			break;
		}
		if (bytes.empty())
		{
			// An empty file is an empty section; a zero length would read to a terminating zero byte.
			bytes.push_back('\n');
		}
		return processSection(bytes.data(), bytes.size(), absoluteName, 0, reportedIncludes);
	}
}
