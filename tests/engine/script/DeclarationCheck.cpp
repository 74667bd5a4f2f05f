/*
 * Compares a written list of script declarations with what an AngelScript engine really has
 * registered, and returns each difference as a line of text; an empty result means agreement.
 * ParseDeclarationList turns the text into sections, MergeDeclarationSections joins sections of
 * the same kind and name, and CheckDeclarations hands each to the check for its kind. The
 * comparison runs both ways: listed entries must exist, and registered ones must be listed.
 * Parameters of ordinary functions are read by compiling a small script function, those of
 * template types are compared as text. NativeByValueProblems is a separate pass over the engine
 * that looks for values passed or returned by value where that needs a generic wrapper.
 */
#include "DeclarationCheck.hpp"
#include <angelscript.h>
#include <algorithm>
#include <cctype>
#include <utility>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

using namespace AngelScript;

namespace vlk::test
{
	namespace
	{
		// Carriage returns count as blanks, so lists with Windows line ends read the same. A text
		// of blanks only gives an empty string.
		[[nodiscard]] std::string Trim(const std::string& text)
		{
			const std::size_t begin = text.find_first_not_of(" \t\r");
			if (begin == std::string::npos)
			{
				return {};
			}
			return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
		}

		/// Whitespace removed and the library's names of the 32-bit integers used, for texts the library
		/// normalises so ("int32 x" reads back as "int x").
		[[nodiscard]] std::string Squeezed(const std::string& original)
		{
			std::string text = original;
			// "uint32" is handled first, and the whole-word test below keeps "int32" from matching
			// inside a longer name: "myint32" stays as it is, while "const int32 x" ends up as
			// "constintx".
			for (const auto& [from, to] : { std::pair{ std::string{ "uint32" }, std::string{ "uint" } },
					 std::pair{ std::string{ "int32" }, std::string{ "int" } } })
			{
				// The search goes on behind the shorter replacement, so it moves forward whether
				// or not this match was replaced.
				for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
				{
					const bool startsWord = (at == 0) || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
															 text[at - 1] == '_');
					const std::size_t end = at + from.size();
					const bool endsWord = (end == text.size()) ||
						!(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_');
					if (startsWord && endsWord)
					{
						text.replace(at, from.size(), to);
					}
				}
			}
			std::string result;
			for (const char c : text)
			{
				if (c != ' ' && c != '\t')
				{
					result.push_back(c);
				}
			}
			return result;
		}

		struct Parameter
		{
			int typeId = 0;
			asDWORD flags = 0;
			std::string defaultArg;
		};

		/// What identifies a function for the check: the library's declaration without names, each parameter's
		/// default, explicit, and a list pattern.
		struct Signature
		{
			std::string text;
			std::vector<Parameter> parameters;
			bool isExplicit = false;
			std::string listPattern;
			// Stays false when the parameters could not be read by compiling; the callers test it
			// before they compare anything.
			bool valid = false;
		};

		// Works both for registered functions and for the temporary script function of
		// ParseBehaviour, which is what makes the two sides comparable: type ids and flags come
		// from the same engine.
		[[nodiscard]] Signature SignatureOf(const asIScriptFunction* function)
		{
			Signature s;
			s.valid = true;
			s.isExplicit = function->IsExplicit();
			for (asUINT i = 0; i < function->GetParamCount(); ++i)
			{
				Parameter p;
				const char* defaultArg = nullptr;
				function->GetParam(i, &p.typeId, &p.flags, nullptr, &defaultArg);
				// A missing default becomes an empty string, so "no default" compares like any
				// other text.
				p.defaultArg = defaultArg ? Squeezed(defaultArg) : std::string{};
				s.parameters.push_back(p);
			}
			// The list pattern has no accessor of its own in use here; it is cut from the end of
			// the declaration, starting at the last brace.
			const std::string declaration = function->GetDeclaration(false, false, false);
			if (const std::size_t brace = declaration.rfind('{'); brace != std::string::npos)
			{
				s.listPattern = Squeezed(declaration.substr(brace));
			}
			s.text = declaration;
			return s;
		}

		[[nodiscard]] bool SameParameters(const Signature& a, const Signature& b)
		{
			if (a.parameters.size() != b.parameters.size())
			{
				return false;
			}
			for (std::size_t i = 0; i < a.parameters.size(); ++i)
			{
				// Type ids stand for the exact type including handles, and the flags hold the
				// reference kind and const. Defaults are left to DefaultsDiffer, so a wrong
				// default is reported as such and not as a missing function.
				if ((a.parameters[i].typeId != b.parameters[i].typeId) || (a.parameters[i].flags != b.parameters[i].flags))
				{
					return false;
				}
			}
			return true;
		}

		// Both signatures must have the same number of parameters, as the index of the listed one
		// is used for both. The callers make sure of it by matching the function first.
		[[nodiscard]] std::string DefaultsDiffer(const Signature& listed, const Signature& registered)
		{
			std::string problem;
			for (std::size_t i = 0; i < listed.parameters.size(); ++i)
			{
				if (listed.parameters[i].defaultArg != registered.parameters[i].defaultArg)
				{
					problem += " parameter " + std::to_string(i + 1) + " defaults to \"" +
						registered.parameters[i].defaultArg + "\", listed \"" + listed.parameters[i].defaultArg + "\";";
				}
			}
			if (listed.isExplicit != registered.isExplicit)
			{
				problem += registered.isExplicit ? " registered explicit;" : " not registered explicit;";
			}
			return problem;
		}

		/// Parses a behaviour line ("void f(double x, double y) explicit", "Vec2@ f() {repeat Vec2}") by compiling
		/// a script function with its parameters, which gives the library's own reading of the types and defaults.
		[[nodiscard]] Signature ParseBehaviour(asIScriptEngine* engine, const std::string& line,
			const std::string& nameSpace = {})
		{
			Signature s;
			std::string text = Trim(line);
			// The pattern and the word "explicit" are taken off the end before compiling, because
			// a script function can carry neither. They are put back into the result further down.
			if (const std::size_t brace = text.rfind('{'); brace != std::string::npos)
			{
				s.listPattern = Squeezed(text.substr(brace));
				text = Trim(text.substr(0, brace));
			}
			if (text.size() > 8 && text.compare(text.size() - 8, 8, "explicit") == 0)
			{
				s.isExplicit = true;
				text = Trim(text.substr(0, text.size() - 8));
			}
			const std::size_t open = text.find('(');
			const std::size_t close = text.rfind(')');
			if (open == std::string::npos || close == std::string::npos || close < open)
			{
				return s;
			}
			const std::string parameters = text.substr(open + 1, close - open - 1);
			// A script function cannot take "?&in"; such a declaration has no defaults to compare.
			if (parameters.find('?') != std::string::npos)
			{
				// Returns with `valid` still false. For methods and global functions the callers
				// then skip the comparison of defaults; a behaviour line is reported as not
				// compiling.
				return s;
			}
			asIScriptModule* module = engine->GetModule("declaration-check", asGM_ALWAYS_CREATE);
			// The parameters of a type in a namespace ("Arg::center_Vec2") name its neighbours without it.
			module->SetDefaultNamespace(nameSpace.c_str());
			asIScriptFunction* function = nullptr;
			const std::string code = "void f(" + parameters + ") {}";
			// Without the flag that adds it to the module, the compiled function belongs to the
			// caller, hence the Release below.
			if (module->CompileFunction("declaration", code.c_str(), 0, 0, &function) >= 0 && function)
			{
				// The temporary function knows nothing of "explicit" or a list pattern, so both
				// are carried over from the text. The lambda still reads the old `s`, which is
				// replaced only after it returns.
				s = [&] {
					Signature compiled = SignatureOf(function);
					compiled.isExplicit = s.isExplicit;
					compiled.listPattern = s.listPattern;
					return compiled;
				}();
				function->Release();
			}
			module->Discard();
			return s;
		}

		// Recognises the two spellings of behaviours. In "Vec2@ f(" the '@' is at 4 and the first
		// space at 5, so it is a factory; in "const Vec2@ f(" an earlier space comes first, so it
		// is not.
		[[nodiscard]] bool IsBehaviourLine(const std::string& line)
		{
			const std::string text = Trim(line);
			if (text.rfind("void f(", 0) == 0)
			{
				return true;
			}
			const std::size_t at = text.find("@ f(");
			return (at != std::string::npos) && (text.find(' ') == at + 1);
		}


		// ---- template types (Array<T>, Grid<T>, Optional<T>) ----
		// A declaration naming the subtype cannot be compiled as a script function, so their parameters compare
		// as texts: the type without its name, the reference kind, const, and the default.

		struct TemplateParameter
		{
			std::string type;
			std::string defaultArg;
		};

		[[nodiscard]] bool IsIdentifier(const std::string& token)
		{
			if (token.empty() || !(std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_'))
			{
				return false;
			}
			return std::all_of(token.begin(), token.end(),
				[](const char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
		}

		/// The parameters between the outer parentheses of a listed line, each as "constT&in" and its default.
		[[nodiscard]] std::vector<TemplateParameter> ListedTemplateParameters(const std::string& line)
		{
			std::string text = line;
			if (const std::size_t brace = text.rfind('{'); brace != std::string::npos)
			{
				text = text.substr(0, brace);
			}
			const std::size_t open = text.find('(');
			const std::size_t close = text.rfind(')');
			std::vector<TemplateParameter> parameters;
			// Covers missing parentheses as well as "()", where the closing one directly follows
			// the opening one; both mean no parameters.
			if (open == std::string::npos || close == std::string::npos || close <= open + 1)
			{
				return parameters;
			}
			std::vector<std::string> pieces{ std::string{} };
			int depth = 0;
			for (const char c : text.substr(open + 1, close - open - 1))
			{
				// Commas separate parameters only at depth 0, so those inside template arguments
				// or inside a call in a default value stay with their piece.
				depth += (c == '(' || c == '<') ? 1 : ((c == ')' || c == '>') ? -1 : 0);
				if (c == ',' && depth == 0)
				{
					pieces.emplace_back();
				}
				else
				{
					pieces.back().push_back(c);
				}
			}
			for (const std::string& piece : pieces)
			{
				TemplateParameter parameter;
				std::string typePart = piece;
				if (const std::size_t equals = piece.find('='); equals != std::string::npos)
				{
					typePart = piece.substr(0, equals);
					parameter.defaultArg = Squeezed(piece.substr(equals + 1));
				}
				std::istringstream words{ typePart };
				std::vector<std::string> tokens;
				for (std::string word; words >> word;)
				{
					// Left out because the registered side is rebuilt from type, const and
					// reference kind alone, and the modifier has no place in that form.
					if (word != "if_handle_then_const")
					{
						tokens.push_back(word);
					}
				}
				// A leading const does not count as the type. "const T" has one type token, so T
				// stays; "const T value" has two, so the last one is taken for the parameter's
				// name and dropped.
				const std::size_t typeTokens = tokens.size() - ((!tokens.empty() && tokens[0] == "const") ? 1 : 0);
				// The conditional yields a copy, not a reference into the vector, so `last` stays
				// valid after pop_back.
				const std::string& last = tokens.empty() ? std::string{} : tokens.back();
				if (typeTokens >= 2 && IsIdentifier(last) && last != "in" && last != "out" && last != "inout")
				{
					tokens.pop_back();
				}
				std::string type;
				for (const std::string& token : tokens)
				{
					type += token;
				}
				type = Squeezed(type);
				// A bare "&" means an inout reference and is written out, as the registered side
				// always spells the kind: "T&" becomes "T&inout".
				if (!type.empty() && type.back() == '&')
				{
					type += "inout";
				}
				parameter.type = type;
				parameters.push_back(parameter);
			}
			return parameters;
		}

		/// The registered parameters in the same form; a funcdef's reference reads without const, as the library
		/// keeps it.
		[[nodiscard]] std::vector<TemplateParameter> RegisteredTemplateParameters(asIScriptEngine* engine,
			const asIScriptFunction* function, std::vector<bool>& isFuncdef)
		{
			std::vector<TemplateParameter> parameters;
			isFuncdef.clear();
			for (asUINT i = 0; i < function->GetParamCount(); ++i)
			{
				int typeId = 0;
				asDWORD flags = 0;
				const char* defaultArg = nullptr;
				function->GetParam(i, &typeId, &flags, nullptr, &defaultArg);
				std::string type = engine->GetTypeDeclaration(typeId, false);
				// Listed lines name the type without its scope, so "A::B" becomes "B". With a '<'
				// in the name the last "::" may lie inside the argument, so such names are left
				// whole.
				if (const std::size_t scope = type.rfind("::"); scope != std::string::npos && type.find('<') == std::string::npos)
				{
					type = type.substr(scope + 2);
				}
				const asITypeInfo* info = engine->GetTypeInfoById(typeId);
				isFuncdef.push_back(info && (info->GetFlags() & asOBJ_FUNCDEF));
				const char* reference[] = { "", "&in", "&out", "&inout" };
				TemplateParameter parameter;
				// The two lowest bits of the flags are the reference kind, in the order of the
				// table: none, in, out, inout.
				parameter.type = Squeezed(std::string{ (flags & asTM_CONST) ? "const" : "" } + type + reference[flags & 3]);
				parameter.defaultArg = defaultArg ? Squeezed(defaultArg) : std::string{};
				parameters.push_back(parameter);
			}
			return parameters;
		}

		/// "" when they agree, else what differs.
		[[nodiscard]] std::string TemplateParametersDiffer(const std::vector<TemplateParameter>& listed,
			const std::vector<TemplateParameter>& registered, const std::vector<bool>& isFuncdef, const bool withDefaults)
		{
			if (listed.size() != registered.size())
			{
				return " " + std::to_string(registered.size()) + " parameters registered;";
			}
			std::string problem;
			for (std::size_t i = 0; i < listed.size(); ++i)
			{
				std::string listedType = listed[i].type;
				// Cuts the five letters of "const" from the listed type, to meet the form the
				// registered side has for funcdefs.
				if (isFuncdef[i] && listedType.rfind("const", 0) == 0)
				{
					listedType = listedType.substr(5);
				}
				if (listedType != registered[i].type)
				{
					// A default is compared only where the types agree, so one wrong parameter
					// gives one message.
					problem += " parameter " + std::to_string(i + 1) + " is " + registered[i].type + ";";
				}
				else if (withDefaults && (listed[i].defaultArg != registered[i].defaultArg))
				{
					problem += " parameter " + std::to_string(i + 1) + " defaults to \"" + registered[i].defaultArg +
						"\", listed \"" + listed[i].defaultArg + "\";";
				}
			}
			return problem;
		}

		// `used` marks a behaviour already claimed by a listed line. It lets two lines with the
		// same text claim two different behaviours, and what is left unclaimed at the end is
		// reported as not listed.
		struct EngineBehaviour
		{
			asIScriptFunction* function;
			bool destructor;
			bool used = false;
		};

		// Matches the lines of one type against its behaviours, methods and properties, then
		// reports whatever no line has claimed. Behaviour lines are told by IsBehaviourLine, other
		// lines with a parenthesis are methods, and the rest are properties.
		void CheckType(asIScriptEngine* engine, const DeclarationSection& section, std::vector<std::string>& problems,
			void (*restoreCallback)(asIScriptEngine*))
		{
			asITypeInfo* type = engine->GetTypeInfoByDecl(section.name.c_str());
			if (!type)
			{
				problems.push_back("[type " + section.name + "]: no such type");
				return;
			}
			std::vector<EngineBehaviour> behaviours;
			for (asUINT i = 0; i < type->GetBehaviourCount(); ++i)
			{
				asEBehaviours kind{};
				asIScriptFunction* function = type->GetBehaviourByIndex(i, &kind);
				// Reference counting, garbage collection and the other kinds are passed over, so
				// they need no line in the list. Factories are collected by the loop below.
				if (kind == asBEHAVE_CONSTRUCT || kind == asBEHAVE_LIST_CONSTRUCT || kind == asBEHAVE_DESTRUCT ||
					kind == asBEHAVE_LIST_FACTORY)
				{
					behaviours.push_back({ function, kind == asBEHAVE_DESTRUCT });
				}
			}
			for (asUINT i = 0; i < type->GetFactoryCount(); ++i)
			{
				behaviours.push_back({ type->GetFactoryByIndex(i), false });
			}
			std::set<const asIScriptFunction*> methodsListed;
			std::set<std::string> propertiesListed;
			const bool isTemplate = (type->GetFlags() & asOBJ_TEMPLATE) != 0;

			for (const std::string& line : section.lines)
			{
				const std::string where = "[type " + section.name + "] \"" + line + "\"";
				// A line that names the subtype does not compile outside the template, so template
				// behaviours take the textual way and other types the compiled one further down.
				if (isTemplate && IsBehaviourLine(line))
				{
					std::string text = Trim(line);
					std::string listPattern;
					if (const std::size_t brace = text.rfind('{'); brace != std::string::npos)
					{
						listPattern = Squeezed(text.substr(brace));
						text = Trim(text.substr(0, brace));
					}
					const bool isExplicit = text.size() > 8 && text.compare(text.size() - 8, 8, "explicit") == 0;
					const std::vector<TemplateParameter> listed = ListedTemplateParameters(text);
					EngineBehaviour* match = nullptr;
					for (EngineBehaviour& b : behaviours)
					{
						std::vector<bool> isFuncdef;
						const auto registered = RegisteredTemplateParameters(engine, b.function, isFuncdef);
						// A destructor has neither parameters nor a pattern, so it is matched by
						// the text "void f()" alone. Defaults are left out of the match and
						// compared afterwards, when the behaviour is known.
						const bool sameShape = b.destructor
							? (listed.empty() && text.rfind("void f()", 0) == 0)
							: (TemplateParametersDiffer(listed, registered, isFuncdef, false).empty() &&
								  (listPattern == SignatureOf(b.function).listPattern));
						// Prefers a constructor to a destructor. When both fit, the first "void
						// f()" claims the default constructor and the second the destructor, as
						// the constructor is then used.
						if (!b.used && sameShape && (!match || (!b.destructor && match->destructor)))
						{
							match = &b;
						}
					}
					if (!match)
					{
						problems.push_back(where + ": not registered");
						continue;
					}
					match->used = true;
					std::vector<bool> isFuncdef;
					// `isFuncdef` goes in by reference and is read only once the call has begun,
					// when the inner call has already filled it; the order of the arguments does
					// not matter.
					std::string problem = TemplateParametersDiffer(listed,
						RegisteredTemplateParameters(engine, match->function, isFuncdef), isFuncdef, true);
					if (!match->destructor && (isExplicit != match->function->IsExplicit()))
					{
						problem += match->function->IsExplicit() ? " registered explicit;" : " not registered explicit;";
					}
					if (!problem.empty())
					{
						problems.push_back(where + ":" + problem);
					}
				}
				else if (isTemplate && line.find('(') != std::string::npos)
				{
					// The library's lookup by declaration decides name, types and const. The text
					// comparison after it adds the defaults.
					asIScriptFunction* method = type->GetMethodByDecl(line.c_str());
					if (!method)
					{
						problems.push_back(where + ": not registered");
						continue;
					}
					methodsListed.insert(method);
					std::vector<bool> isFuncdef;
					if (const std::string problem = TemplateParametersDiffer(ListedTemplateParameters(line),
							RegisteredTemplateParameters(engine, method, isFuncdef), isFuncdef, true);
						!problem.empty())
					{
						problems.push_back(where + ":" + problem);
					}
				}
				else if (IsBehaviourLine(line))
				{
					const Signature listed = ParseBehaviour(engine, line, type->GetNamespace());
					restoreCallback(engine);
					if (!listed.valid)
					{
						problems.push_back(where + ": the parameters do not compile");
						continue;
					}
					// Only an empty parameter list can mean a destructor, as the list's own mark
					// for it is gone once ParseDeclarationList has rewritten the line.
					const bool couldBeDestructor = listed.parameters.empty() && (Trim(line).rfind("void f()", 0) == 0);
					EngineBehaviour* match = nullptr;
					for (EngineBehaviour& b : behaviours)
					{
						if (b.used)
						{
							continue;
						}
						const Signature registered = SignatureOf(b.function);
						const bool sameShape = b.destructor ? couldBeDestructor
															: (SameParameters(listed, registered) &&
																  (listed.listPattern == registered.listPattern));
						// The same preference as for templates: a constructor displaces a
						// destructor found earlier, so the order in which the engine returns them
						// has no effect.
						if (sameShape && (!match || (!b.destructor && match->destructor)))
						{
							match = &b;
						}
					}
					if (!match)
					{
						problems.push_back(where + ": not registered");
						continue;
					}
					match->used = true;
					// A destructor matched by its shape has no defaults and no explicit to
					// compare.
					if (!match->destructor)
					{
						if (const std::string problem = DefaultsDiffer(listed, SignatureOf(match->function));
							!problem.empty())
						{
							problems.push_back(where + ":" + problem);
						}
					}
				}
				else if (line.find('(') != std::string::npos)
				{
					asIScriptFunction* method = type->GetMethodByDecl(line.c_str());
					restoreCallback(engine);
					if (!method)
					{
						problems.push_back(where + ": not registered");
						continue;
					}
					methodsListed.insert(method);
					// Keeps only the parameter list and puts it behind "void f": "double dot(const
					// Vec2&in other) const" is compiled as "void f(const Vec2&in other)". The
					// return type and const are already settled by the lookup.
					const Signature listed = [&] {
						std::string parameters = line.substr(line.find('('));
						parameters = parameters.substr(0, parameters.rfind(')') + 1);
						return ParseBehaviour(engine, "void f" + parameters, type->GetNamespace());
					}();
					restoreCallback(engine);
					if (listed.valid)
					{
						Signature registered = SignatureOf(method);
						// The rebuilt line never carries "explicit", so the flag is cleared to
						// compare defaults alone.
						registered.isExplicit = false;
						if (const std::string problem = DefaultsDiffer(listed, registered); !problem.empty())
						{
							problems.push_back(where + ":" + problem);
						}
					}
				}
				else
				{
					propertiesListed.insert(Squeezed(line));
				}
			}

			// From here on the other direction: whatever is registered and not claimed above is a
			// problem too.
			for (const EngineBehaviour& b : behaviours)
			{
				if (!b.used)
				{
					problems.push_back("[type " + section.name + "] registered but not listed: behaviour \"" +
						b.function->GetDeclaration(true, false, true) + "\"");
				}
			}
			for (asUINT i = 0; i < type->GetMethodCount(); ++i)
			{
				asIScriptFunction* method = type->GetMethodByIndex(i);
				if (!methodsListed.contains(method))
				{
					problems.push_back("[type " + section.name + "] registered but not listed: \"" +
						method->GetDeclaration(false, false, true) + "\"");
				}
			}
			std::set<std::string> propertiesRegistered;
			for (asUINT i = 0; i < type->GetPropertyCount(); ++i)
			{
				// Both sides go through Squeezed, so spacing and "int32" against "int" make no
				// difference.
				const std::string declaration = Squeezed(type->GetPropertyDeclaration(i));
				propertiesRegistered.insert(declaration);
				if (!propertiesListed.contains(declaration))
				{
					problems.push_back("[type " + section.name + "] registered but not listed: property \"" +
						type->GetPropertyDeclaration(i) + "\"");
				}
			}
			for (const std::string& property : propertiesListed)
			{
				if (!propertiesRegistered.contains(property))
				{
					problems.push_back("[type " + section.name + "] property \"" + property + "\": not registered");
				}
			}
		}

		// Serves both the global section, with an empty name, and the named ones. The engine's
		// default namespace is changed during the loop and is empty again when the function
		// returns.
		void CheckNamespace(asIScriptEngine* engine, const std::string& nameSpace, const DeclarationSection& section,
			std::vector<std::string>& problems, void (*restoreCallback)(asIScriptEngine*))
		{
			const std::string label = section.kind == "global" ? "[global]" : "[namespace " + nameSpace + "]";
			std::set<const asIScriptFunction*> functionsListed;
			std::set<std::string> propertiesListed;
			// The lookup of functions by declaration works in the engine's default namespace, so
			// list lines need no prefix.
			engine->SetDefaultNamespace(nameSpace.c_str());
			for (const std::string& line : section.lines)
			{
				const std::string where = label + " \"" + line + "\"";
				if (line.find('(') != std::string::npos)
				{
					asIScriptFunction* function = engine->GetGlobalFunctionByDecl(line.c_str());
					if (!function)
					{
						problems.push_back(where + ": not registered");
						continue;
					}
					functionsListed.insert(function);
					std::string parameters = line.substr(line.find('('));
					parameters = parameters.substr(0, parameters.rfind(')') + 1);
					// The parameters are compiled with the engine back in the global namespace;
					// the section's namespace is then restored for the lookup of the next line.
					engine->SetDefaultNamespace("");
					const Signature listed = ParseBehaviour(engine, "void f" + parameters);
					restoreCallback(engine);
					engine->SetDefaultNamespace(nameSpace.c_str());
					if (listed.valid)
					{
						Signature registered = SignatureOf(function);
						registered.isExplicit = false;
						if (const std::string problem = DefaultsDiffer(listed, registered); !problem.empty())
						{
							problems.push_back(where + ":" + problem);
						}
					}
				}
				else
				{
					propertiesListed.insert(Squeezed(line));
				}
			}
			engine->SetDefaultNamespace("");

			for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
			{
				asIScriptFunction* function = engine->GetGlobalFunctionByIndex(i);
				// Functions of other namespaces are left to their own sections.
				if ((nameSpace == function->GetNamespace()) && !functionsListed.contains(function))
				{
					problems.push_back(label + " registered but not listed: \"" +
						function->GetDeclaration(false, false, true) + "\"");
				}
			}
			std::set<std::string> propertiesRegistered;
			for (asUINT i = 0; i < engine->GetGlobalPropertyCount(); ++i)
			{
				const char* name = nullptr;
				const char* propertyNamespace = nullptr;
				int typeId = 0;
				bool isConst = false;
				engine->GetGlobalPropertyByIndex(i, &name, &propertyNamespace, &typeId, &isConst);
				if (nameSpace != (propertyNamespace ? propertyNamespace : ""))
				{
					continue;
				}
				// A type of the section's own namespace is written without it ("const center_ center" in Arg).
				std::string typeName = engine->GetTypeDeclaration(typeId, true);
				if (!nameSpace.empty() && typeName.rfind(nameSpace + "::", 0) == 0)
				{
					typeName = typeName.substr(nameSpace.size() + 2);
				}
				// Builds the same text as a list line, "const double name" for instance, before
				// spaces are removed. A property that differs only in const or type is therefore
				// reported twice, as not listed and as not registered.
				const std::string declaration =
					Squeezed(std::string{ isConst ? "const " : "" } + typeName + " " + name);
				propertiesRegistered.insert(declaration);
				if (!propertiesListed.contains(declaration))
				{
					problems.push_back(label + " registered but not listed: property \"" + declaration + "\"");
				}
			}
			for (const std::string& property : propertiesListed)
			{
				if (!propertiesRegistered.contains(property))
				{
					problems.push_back(label + " property \"" + property + "\": not registered");
				}
			}
		}


		/// An enum's values both ways: each listed name registered (with the number, where the line gives one:
		/// "Default = 1"), each registered name listed.
		void CheckEnum(asIScriptEngine* engine, const DeclarationSection& section, std::vector<std::string>& problems)
		{
			const std::string label = "[enum " + section.name + "]";
			const asITypeInfo* type = engine->GetTypeInfoByDecl(section.name.c_str());
			if (!type || !(type->GetFlags() & asOBJ_ENUM))
			{
				problems.push_back(label + ": no such enum");
				return;
			}
			std::set<std::string> listed;
			for (const std::string& line : section.lines)
			{
				const std::size_t equals = line.find('=');
				// Without '=' the position is npos and substr takes the whole line as the name.
				const std::string name = Trim(line.substr(0, equals));
				listed.insert(name);
				bool found = false;
				for (asUINT i = 0; i < type->GetEnumValueCount(); ++i)
				{
					int value = 0;
					const char* registered = type->GetEnumValueByIndex(i, &value);
					if (registered && (name == registered))
					{
						found = true;
						if (equals != std::string::npos)
						{
							const std::string number = Trim(line.substr(equals + 1));
							std::size_t used = 0;
							long long expected = 0;
							try
							{
								// Base 0 accepts decimal and prefixed numbers: "0x10" is 16.
								// `used` tells how far the number reaches, so "1x" stops at 1 of 2
								// characters and is refused.
								expected = std::stoll(number, &used, 0);
							}
							catch (const std::exception&)
							{
								used = 0;
							}
							// The test for an empty text is needed on its own: after "Default ="
							// stoll throws, and `used` and the size are both 0.
							if (used != number.size() || number.empty())
							{
								problems.push_back(label + " \"" + line + "\": not a number");
							}
							else if (expected != value)
							{
								problems.push_back(label + " \"" + line + "\": registered as " + std::to_string(value));
							}
						}
					}
				}
				if (!found)
				{
					problems.push_back(label + " \"" + line + "\": not registered");
				}
			}
			for (asUINT i = 0; i < type->GetEnumValueCount(); ++i)
			{
				int value = 0;
				const char* registered = type->GetEnumValueByIndex(i, &value);
				if (registered && !listed.contains(registered))
				{
					problems.push_back(label + " registered but not listed: " + registered + " = " + std::to_string(value));
				}
			}
		}
	}

	// The calling convention itself is not looked at: a function counts as native unless its
	// declaration is in `generic`. Those entries must match the library's text exactly, with
	// object name and namespace and without parameter names.
	std::vector<std::string> NativeByValueProblems(asIScriptEngine* engine, const std::vector<std::string>& generic)
	{
		std::vector<std::string> problems;
		const std::set<std::string> allowed{ generic.begin(), generic.end() };
		auto isPlainValue = [engine](const int typeId) -> asITypeInfo* {
			// A handle is passed as a pointer whatever the size of its object, so it is never a
			// plain value here.
			if ((typeId & asTYPEID_OBJHANDLE) != 0)
			{
				return nullptr;
			}
			asITypeInfo* type = engine->GetTypeInfoById(typeId);
			return (type && (type->GetFlags() & asOBJ_VALUE) && (type->GetFlags() & asOBJ_POD)) ? type : nullptr;
		};
		auto check = [&](const asIScriptFunction* function) {
			if (!function)
			{
				return;
			}
			const std::string declaration = function->GetDeclaration(true, true, false);
			if (allowed.contains(declaration))
			{
				return;
			}
			for (asUINT i = 0; i < function->GetParamCount(); ++i)
			{
				int typeId = 0;
				asDWORD flags = 0;
				function->GetParam(i, &typeId, &flags);
				// No reference flag means by value. Exactly 16 bytes is still accepted; 24 bytes
				// is reported.
				if (const asITypeInfo* type = isPlainValue(typeId); type && (flags == asTM_NONE) && (type->GetSize() > 16))
				{
					problems.push_back("\"" + declaration + "\" takes a " + std::to_string(type->GetSize()) +
						"-byte value by value natively");
				}
			}
			asDWORD flags = 0;
			const int returned = function->GetReturnTypeId(&flags);
			// LineStyleParameters is not plain data to the library, so it is looked up by name alone.
			const asITypeInfo* type = ((returned & asTYPEID_OBJHANDLE) == 0) ? engine->GetTypeInfoById(returned) : nullptr;
			// For results only this one type is reported; larger plain values may be returned
			// natively.
			if (type && (flags == asTM_NONE) && (std::string{ type->GetName() } == "LineStyleParameters"))
			{
				problems.push_back("\"" + declaration + "\" returns LineStyleParameters by value natively");
			}
		};
		for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
		{
			check(engine->GetGlobalFunctionByIndex(i));
		}
		for (asUINT t = 0; t < engine->GetObjectTypeCount(); ++t)
		{
			// Methods, behaviours and factories are kept in separate lists by the type, so each
			// list is walked.
			const asITypeInfo* type = engine->GetObjectTypeByIndex(t);
			for (asUINT i = 0; i < type->GetMethodCount(); ++i)
			{
				check(type->GetMethodByIndex(i));
			}
			for (asUINT i = 0; i < type->GetBehaviourCount(); ++i)
			{
				check(type->GetBehaviourByIndex(i, nullptr));
			}
			for (asUINT i = 0; i < type->GetFactoryCount(); ++i)
			{
				check(type->GetFactoryByIndex(i));
			}
		}
		return problems;
	}

	// Lines keep their order within a section. A line before the first header belongs to no
	// section and is dropped.
	std::vector<DeclarationSection> ParseDeclarationList(const std::string& text)
	{
		std::vector<DeclarationSection> sections;
		std::istringstream stream{ text };
		std::string line;
		while (std::getline(stream, line))
		{
			std::string trimmed = Trim(line);
			// "@" lines order the registration steps; what follows " -> ", " ~> " or " => " names the C++ side.
			if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == '@')
			{
				continue;
			}
			for (const char* arrow : { " -> ", " ~> ", " => " })
			{
				// The arrows start with a space and the line is already trimmed, so none can be at
				// position 0; something always remains, which the calls of front() below need.
				if (const std::size_t at = trimmed.find(arrow); at != std::string::npos)
				{
					trimmed = Trim(trimmed.substr(0, at));
				}
			}
			// After this a destructor reads like a default constructor, and CheckType tells the
			// two apart by which behaviours are still unclaimed.
			if (trimmed.starts_with("void ~f("))
			{
				// The sheet marks the destructor; the engine declares it as "void f()".
				trimmed.erase(5, 1);
			}
			if (trimmed.front() == '[' && trimmed.find(']') != std::string::npos)
			{
				// "[type Circle] Circle": the C++ type after the bracket is the generator's.
				trimmed = Trim(trimmed.substr(0, trimmed.find(']') + 1));
			}
			// A header needs a space inside the brackets or one of the four fixed words; any other
			// bracketed text is kept as a line of the current section. "[type Circle]" gives the
			// kind "type" and the name "Circle".
			if (trimmed.front() == '[' && trimmed.back() == ']' && (trimmed.find(' ') != std::string::npos ||
																	   trimmed == "[global]" || trimmed == "[enums]" ||
																	   trimmed == "[typedefs]" || trimmed == "[objecttypes]"))
			{
				const std::string inside = trimmed.substr(1, trimmed.size() - 2);
				const std::size_t space = inside.find(' ');
				DeclarationSection section;
				section.kind = inside.substr(0, space);
				section.name = (space == std::string::npos) ? std::string{} : Trim(inside.substr(space + 1));
				sections.push_back(std::move(section));
				continue;
			}
			if (!sections.empty())
			{
				sections.back().lines.push_back(trimmed);
			}
		}
		return sections;
	}

	// Needed when several lists describe the same type or namespace: checked apart, each section
	// would report the entries of the others as registered but not listed. Sections keep the order
	// in which they first appear.
	std::vector<DeclarationSection> MergeDeclarationSections(const std::vector<std::vector<DeclarationSection>>& lists)
	{
		std::vector<DeclarationSection> merged;
		for (const std::vector<DeclarationSection>& list : lists)
		{
			for (const DeclarationSection& section : list)
			{
				const auto same = std::find_if(merged.begin(), merged.end(), [&section](const DeclarationSection& m) {
					return (m.kind == section.kind) && (m.name == section.name);
				});
				if (same == merged.end())
				{
					merged.push_back(section);
				}
				else
				{
					same->lines.insert(same->lines.end(), section.lines.begin(), section.lines.end());
				}
			}
		}
		return merged;
	}

	std::vector<std::string> CheckDeclarations(asIScriptEngine* engine, const std::vector<DeclarationSection>& sections)
	{
		std::vector<std::string> problems;
		// The parameter lists are read by compiling them; a line that does not compile also reaches the engine's
		// message callback.
		auto restore = +[](asIScriptEngine*) {};

		// Gives the form used in the lists, "Arg::center_", or the bare name for the global
		// namespace.
		auto qualified = [](const char* nameSpace, const char* name) {
			return (nameSpace && *nameSpace) ? std::string{ nameSpace } + "::" + name : std::string{ name };
		};
		std::set<std::string> listedTypes;
		std::set<std::string> listedEnums;
		std::set<std::string> listedTypedefs;
		// These record that such a section was there, even an empty one. Without it the search for
		// unlisted types, enums or typedefs is left out, so a partial list can be checked too.
		bool typesListed = false;
		bool enumsListed = false;
		bool typedefsListed = false;
		for (const DeclarationSection& section : sections)
		{
			if (section.kind == "objecttypes")
			{
				typesListed = true;
				for (const std::string& line : section.lines)
				{
					std::istringstream fields{ line };
					std::string name;
					std::string flagsText;
					// Stays -1 when the line ends after the flags; no registered size equals that,
					// so the missing number is reported.
					int size = -1;
					fields >> name;
					if (name.find('<') != std::string::npos)
					{
						// A template's registered form holds a space: "Optional<class T>".
						for (std::string rest; (name.find('>') == std::string::npos) && (fields >> rest);)
						{
							name += " " + rest;
						}
					}
					fields >> flagsText >> size;
					listedTypes.insert(name);
					asITypeInfo* type = engine->GetTypeInfoByDecl(name.c_str());
					if (const std::size_t open = name.find("<class "); !type && open != std::string::npos)
					{
						// A template by its registered form ("Optional<class T>").
						for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
						{
							asITypeInfo* candidate = engine->GetObjectTypeByIndex(i);
							// Compares the part before "<class " with the candidate's whole name,
							// so "Optional" does not match a longer name that begins the same way.
							if ((candidate->GetFlags() & asOBJ_TEMPLATE) && name.compare(0, open, candidate->GetName()) == 0)
							{
								type = candidate;
							}
						}
					}
					if (!type)
					{
						problems.push_back("[objecttypes] " + name + ": not registered");
						continue;
					}
					const asQWORD flags = std::stoull(flagsText, nullptr, 16);
					// The mask leaves only flags that an application may pass at registration;
					// those the library sets by itself do not count as a difference.
					if ((type->GetFlags() & asOBJ_MASK_VALID_FLAGS) != flags)
					{
						char buffer[32];
						std::snprintf(buffer, sizeof(buffer), "0x%llX",
							static_cast<unsigned long long>(type->GetFlags() & asOBJ_MASK_VALID_FLAGS));
						problems.push_back("[objecttypes] " + name + ": flags " + buffer + ", listed " + flagsText);
					}
					if (static_cast<int>(type->GetSize()) != size)
					{
						problems.push_back("[objecttypes] " + name + ": size " + std::to_string(type->GetSize()) +
							", listed " + std::to_string(size));
					}
				}
			}
			else if (section.kind == "enums")
			{
				enumsListed = true;
				for (const std::string& line : section.lines)
				{
					// This section covers names alone; the values are compared by the sections of
					// kind "enum".
					listedEnums.insert(line);
					asITypeInfo* type = engine->GetTypeInfoByDecl(line.c_str());
					if (!type || !(type->GetFlags() & asOBJ_ENUM))
					{
						problems.push_back("[enums] " + line + ": not registered");
					}
				}
			}
			else if (section.kind == "typedefs")
			{
				typedefsListed = true;
				for (const std::string& line : section.lines)
				{
					std::istringstream fields{ line };
					std::string name;
					std::string aliased;
					fields >> name >> aliased;
					listedTypedefs.insert(name);
					asITypeInfo* type = nullptr;
					for (asUINT i = 0; i < engine->GetTypedefCount(); ++i)
					{
						asITypeInfo* candidate = engine->GetTypedefByIndex(i);
						// Typedefs are searched by qualified name, and the aliased types are then
						// compared through Squeezed, so "int32" in the list agrees with the
						// library's "int".
						if (name == qualified(candidate->GetNamespace(), candidate->GetName()))
						{
							type = candidate;
						}
					}
					if (!type)
					{
						problems.push_back("[typedefs] " + name + ": not registered");
					}
					else if (Squeezed(aliased) != Squeezed(engine->GetTypeDeclaration(type->GetTypedefTypeId())))
					{
						problems.push_back("[typedefs] " + name + ": an alias of " +
							engine->GetTypeDeclaration(type->GetTypedefTypeId()) + ", listed " + aliased);
					}
				}
			}
			else if (section.kind == "type")
			{
				CheckType(engine, section, problems, restore);
			}
			else if (section.kind == "enum")
			{
				CheckEnum(engine, section, problems);
			}
			else if (section.kind == "namespace")
			{
				CheckNamespace(engine, section.name, section, problems, restore);
			}
			else if (section.kind == "global")
			{
				CheckNamespace(engine, "", section, problems, restore);
			}
			else
			{
				// A misspelt kind is reported, as its lines would otherwise go unchecked without
				// notice.
				problems.push_back("unknown section [" + section.kind + " " + section.name + "]");
			}
		}

		// Runs after all sections, since the names may be spread over several sections of the same
		// kind.
		if (typesListed)
		{
			for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
			{
				const asITypeInfo* type = engine->GetObjectTypeByIndex(i);
				const std::string name = qualified(type->GetNamespace(), type->GetName());
				// Template types are listed by their own families with their subtypes.
				if (!(type->GetFlags() & asOBJ_TEMPLATE) && !listedTypes.contains(name))
				{
					problems.push_back("[objecttypes] registered but not listed: " + name);
				}
			}
		}
		if (enumsListed)
		{
			for (asUINT i = 0; i < engine->GetEnumCount(); ++i)
			{
				const asITypeInfo* type = engine->GetEnumByIndex(i);
				if (const std::string name = qualified(type->GetNamespace(), type->GetName()); !listedEnums.contains(name))
				{
					problems.push_back("[enums] registered but not listed: " + name);
				}
			}
		}
		if (typedefsListed)
		{
			for (asUINT i = 0; i < engine->GetTypedefCount(); ++i)
			{
				const asITypeInfo* type = engine->GetTypedefByIndex(i);
				if (const std::string name = qualified(type->GetNamespace(), type->GetName());
					!listedTypedefs.contains(name))
				{
					problems.push_back("[typedefs] registered but not listed: " + name);
				}
			}
		}

		return problems;
	}
}
