#!/usr/bin/env python3
"""Writes the script registration from the declaration sheet (src/engine/script/api/*.txt).

Usage: generate.py <api-folder> <output-folder> [<compile-folder>]

Per family with generated steps: <family>.inc (its registration functions) and, when no hand wrapper file includes
it (a file of bindings/ with the line #include "<family>.inc"), <family>.cpp around it. Always:
RegistrationSteps.inc, the steps in the sheet's order. README.md in the sheet's folder describes the lines. Files are
rewritten only when their text changes, so that a new configure rebuilds nothing.

Every generated line made from a sheet line is preceded by a #line naming that sheet line, so that the compiler's
messages point at the sheet; the generator's own lines go back to the generated file's numbering. The paths in
those #line directives are relative to <compile-folder>, the folder the compiler runs in (absolute without it), so
that the generated text is the same in every checkout and build folder.
"""
import collections
import os
import re
import sys

# Script types whose C++ spelling differs; every other name is the same in both.
BUILTIN = {"int": "int32", "uint": "uint32"}


class SheetError(Exception):
    pass


class Where(collections.namedtuple("Where", "path number")):
    """A sheet line: its file and its 1-based number."""

    def __str__(self):
        return f"{self.path}:{self.number}"


class Output:
    """Generated lines, each with the sheet line it is made from (None for the generator's own lines)."""

    def __init__(self):
        self.rows = []
        # The sheet line that the lines appended now are made from.
        self.at = None

    def append(self, text):
        for piece in text.split("\n"):
            self.rows.append((piece, self.at))

    def text(self, generated, compile_folder):
        """The lines with #line directives: before each sheet-made line its sheet line, and before the next line of
        the generator's own a #line back to the generated file (`generated`, as the compiler is to name it)."""
        lines, mapped = [], False
        for text, where in self.rows:
            if where is not None:
                lines.append(f"#line {where.number} {quote(shown_path(where.path, compile_folder))}")
                mapped = True
            elif mapped:
                # The directive names the line after it.
                lines.append(f"#line {len(lines) + 2} {quote(shown_path(generated, compile_folder))}")
                mapped = False
            lines.append(text)
        if mapped:
            lines.append(f"#line {len(lines) + 2} {quote(shown_path(generated, compile_folder))}")
        return "".join(line + "\n" for line in lines)


def shown_path(path, compile_folder):
    """A path as a #line names it: relative to the compiler's folder when that is known, else absolute."""
    path = os.path.abspath(path)
    return os.path.relpath(path, compile_folder) if compile_folder else path


def split_top(text, sep=","):
    """Splits at `sep` outside (), <>, {} and quotes."""
    parts, depth, cur, quote = [], 0, "", None
    for ch in text:
        if quote:
            cur += ch
            if ch == quote:
                quote = None
            continue
        if ch in "\"'":
            quote = ch
        elif ch in "(<{[":
            depth += 1
        elif ch in ")>}]":
            depth -= 1
        elif ch == sep and depth == 0:
            parts.append(cur.strip())
            cur = ""
            continue
        cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def parse_function(decl):
    """'const Circle& draw(const ColorF&in c = Palette::White) const' -> (ret, name, params, tail)."""
    op = re.search(r"\boperator\s*(\(\)|[^\s(]+)\s*\(", decl)
    if op:
        # C++ operator names hold brackets of their own.
        i = op.end() - 1
        close = matching(decl, i)
        name = "operator" + op.group(1)
        return decl[: op.start()].strip(), name, decl[i + 1 : close], decl[close + 1 :].strip()
    depth = 0
    for i, ch in enumerate(decl):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0:
            head = decl[:i].rstrip()
            m = re.search(r"(operator\s*\S+|~?[A-Za-z_][A-Za-z_0-9]*)$", head)
            if not m:
                raise SheetError(f"no function name in '{decl}'")
            close = matching(decl, i)
            return head[: m.start()].strip(), m.group(1), decl[i + 1 : close], decl[close + 1 :].strip()
    raise SheetError(f"not a function: '{decl}'")


def matching(text, open_index):
    depth = 0
    for j in range(open_index, len(text)):
        if text[j] == "(":
            depth += 1
        elif text[j] == ")":
            depth -= 1
            if depth == 0:
                return j
    raise SheetError(f"unbalanced parentheses in '{text}'")


class Types:
    def __init__(self):
        self.cpp = {}

    def type(self, script_type):
        """A script type ('const Vec2 &in', 'Array<Vec2>@') in C++ ('const Vec2&')."""
        t = script_type.strip()
        t = re.sub(r"&\s*(inout|in|out)\b", "&", t)
        is_const = t.startswith("const ")
        if is_const:
            t = t[6:].strip()
        suffix = ""
        while t and t[-1] in "&@":
            suffix = ("&" if t[-1] == "&" else "*") + suffix
            t = t[:-1].rstrip()
        base = BUILTIN.get(t, self.cpp.get(t, t))
        return ("const " if is_const else "") + base + suffix

    def parameter(self, param):
        """One script parameter without its default and name, in C++."""
        p, default = (split_top(param, "=") + [""])[:2] if "=" in param else (param, "")
        option = re.fullmatch(r"(\w+)::(Yes|No)", default.strip())
        if option and re.fullmatch(r"bool(\s+\w+)?", p.strip()):
            # A yes/no option: a script bool, in C++ the option's own type.
            return option.group(1)
        p = re.sub(r"&\s*(inout|in|out)\b", "& ", p).strip()
        tokens = re.findall(r"[A-Za-z_][A-Za-z_0-9:]*(?:<[^>]*>)?|[&@]", p)
        out, i = [], 0
        if tokens and tokens[0] == "const":
            out.append("const")
            i = 1
        out.append(tokens[i])
        i += 1
        while i < len(tokens) and tokens[i] in "&@":
            out.append(tokens[i])
            i += 1
        return self.type(" ".join(out).replace(" &", "&").replace(" @", "@"))

    def parameters(self, params):
        params = params.strip()
        if params in ("", "void"):
            return []
        out = []
        for p in split_top(params):
            if re.match(r"(const\s+)?\?", p.strip()):
                # A value of any type: its address and its type id.
                out += ["const void*", "int"]
            else:
                out.append(self.parameter(p))
        return out


class Line:
    def __init__(self, decl, arrow, target, where):
        self.decl, self.arrow, self.target, self.where = decl, arrow, target, where


class Section:
    """A [kind name] C++-name section: its lines, and where it opens."""

    def __init__(self, kind, name, cpp, where):
        self.kind, self.name, self.cpp, self.where = kind, name, cpp, where
        self.lines = []


class Step:
    def __init__(self, name, registers, hand, family, where):
        self.name, self.registers, self.hand, self.family, self.where = name, registers, hand, family, where
        self.sections = []


def read_sheet(path, family, types):
    """The steps and type names of one sheet file."""
    steps, includes, step, section = [], [], None, None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = Where(path, number)
            text = raw.strip()
            if not text:
                continue
            if text.startswith("#include "):
                includes.append((text, where))
                continue
            if text.startswith("#"):
                continue
            m = re.fullmatch(r"@(step|hand)\s+([A-Za-z_0-9]+)\s*:\s*(.+)", text)
            if m:
                step = Step(m.group(2), m.group(3), m.group(1) == "hand", family, where)
                steps.append(step)
                section = None
                continue
            if section is not None and section.kind == "typedefs" and len(text.split()) == 2:
                # A script typedef is its aliased type in C++ (size_t is size_t in both).
                alias, aliased = text.split()
                if alias != "size_t":
                    types.cpp.setdefault(alias, BUILTIN.get(aliased, aliased))
            m = re.fullmatch(r"\[(\w+)(?:\s+([^\]]+))?\]\s*(.*)", text)
            if m:
                kind, name, cpp = m.group(1), (m.group(2) or "").strip(), m.group(3).strip()
                if kind == "type" and cpp:
                    types.cpp[name] = cpp
                section = Section(kind, name, cpp or name, where)
                if step is not None and not step.hand:
                    step.sections.append(section)
                continue
            if section is None or step is None or step.hand:
                continue
            decl, arrow, target = text, None, ""
            m = re.search(r"\s(->|~>|=>)(\s|$)", text)
            if m:
                decl, arrow, target = text[: m.start()].strip(), m.group(1), text[m.end() :].strip()
            signature = is_signature(split_fast(target)[1])
            if arrow == "->" and signature:
                raise SheetError(f"{where}: '->' names a C++ member or object; a whole C++ signature takes '~>'")
            if arrow == "~>" and not (signature and "(" in decl):
                raise SheetError(f"{where}: '~>' takes a whole C++ signature ('Ret name(Params) const') of a function")
            section.lines.append(Line(decl, arrow, target, where))
    return steps, includes


def split_fast(target):
    """A line's target without its leading "fast" (the generic-convention thunk), and whether it had one."""
    if target == "fast" or target.startswith("fast "):
        return True, target[4:].strip()
    return False, target


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def is_signature(target):
    """Whether a line's target is a whole C++ signature ('Vec2 movedBy(Vec2) const'), not a name alone."""
    head = target.split("(", 1)[0]
    return "(" in target and " " in head.strip()


def cpp_signature(target):
    """'Ret name(A, B) const' written in C++ in a line's target -> (ret, name, [params], const)."""
    ret, name, params, tail = parse_function(target)
    return ret, name, split_top(params), tail


class Writer:
    def __init__(self, types):
        self.types = types

    def method_pointer(self, cls, line, member):
        """asMETHODPR(...) for a line bound to a member of `cls`: its C++ name in `member` ("->"), or its whole C++
        signature ("~>")."""
        ret, name, params, tail = parse_function(line.decl)
        is_const = "const" if tail.startswith("const") else ""
        if line.arrow == "~>":
            ret, name, cparams, is_const = cpp_signature(member)
            if not ret:
                ret = self.types.type(parse_function(line.decl)[0])
        else:
            cparams = self.types.parameters(params)
            ret = self.types.type(ret)
            name = member or name
        return ret, name, cparams, is_const

    def type_line(self, cls, script_type, line, out):
        decl, arrow = line.decl, line.arrow
        fast, target = split_fast(line.target)
        hook = re.fullmatch(r"@then\s+(\w+)", decl)
        if hook:
            # Hand code the step runs at this point: a function of the wrappers file taking the engine.
            out.append(f"\t\t{hook.group(1)}(engine);")
            return
        if re.fullmatch(r"@members\s+\w+", decl):
            # The section's registration calls (read in step); no row of its own.
            return
        factory = re.fullmatch(r"@stringfactory\s+(.+)", decl)
        if factory:
            # The factory of the script's string literals.
            out.append(f"\t\tengine->RegisterStringFactory({quote(script_type)}, {factory.group(1)});")
            return
        callback = re.fullmatch(r"@templatecallback\s+(.+)", decl)
        if callback:
            # A template's check of each instance's subtype (the check does not read it; the script declares
            # it as the library asks).
            out.append(f'\t\tengine->RegisterObjectBehaviour({quote(script_type)}, asBEHAVE_TEMPLATE_CALLBACK, '
                       f'"bool f(int32& in, bool& out)", asFUNCTION(({callback.group(1)})), asCALL_CDECL);')
            return
        behaviour = re.fullmatch(r"@(addref|release)(?:\s+(.+))?", decl)
        if behaviour and fast and not behaviour.group(2):
            # "@release  => fast W": the counting through a generic thunk.
            which = "asBEHAVE_ADDREF" if behaviour.group(1) == "addref" else "asBEHAVE_RELEASE"
            out.append(f'\t\tRegisterGenericObjectBehaviour<{target}>(engine, {quote(script_type)}, {which}, "void f()");')
            return
        if behaviour:
            # A reference type's counting, which the script declares as "void f()" twice.
            which = "asBEHAVE_ADDREF" if behaviour.group(1) == "addref" else "asBEHAVE_RELEASE"
            how = behaviour.group(2) or f"=> {target}"
            call = (f"asFUNCTION(({how[2:].strip()})), asCALL_CDECL_OBJLAST" if how.startswith("=>")
                    else f"asMETHODPR({cls}, {how}, (), void), asCALL_THISCALL")
            out.append(f'\t\tengine->RegisterObjectBehaviour({quote(script_type)}, {which}, "void f()", {call});')
            return
        if "(" not in decl:
            # A property: the field of the same name, or the one named.
            field = target or decl.split()[-1]
            offset = field if field.isdigit() else f"offsetof({cls}, {field})"
            out.append(f"\t\tm.property({quote(decl)}, {offset});")
            return
        ret, name, params, tail = parse_function(decl)
        if name == "f" and ret.endswith("@") and fast:
            # A factory through a generic thunk ("=> fast W").
            out.append(f"\t\tRegisterGenericFactory<{target}>(engine, {quote(script_type)}, {quote(decl)});")
            return
        if name == "f" and ret.endswith("@"):
            out.append(f"\t\tengine->RegisterObjectBehaviour({quote(script_type)}, asBEHAVE_FACTORY, {quote(decl)}, "
                       f"asFUNCTION(({target})), asCALL_CDECL);")
            return
        if name == "f" and ret == "void":
            if "{" in tail:
                out.append(f"\t\tm.listConstructor({quote(decl)}, asFUNCTION(({target})));")
                return
            if arrow != "=>" or not target:
                args = self.types.parameters(params)
                if args == [f"const {cls}&"]:
                    target = f"CopyConstruct<{cls}>"
                elif not args:
                    target = f"DefaultConstruct<{cls}>"
                else:
                    target = f"ValueConstruct<{', '.join([cls] + args)}>"
            out.append(f"\t\tm.fastConstructor<{target}>({quote(decl)});" if fast
                       else f"\t\tm.constructor({quote(decl)}, asFUNCTION(({target})));")
            return
        if name == "~f":
            out.append(f"\t\tm.destructor(asFUNCTION(({target or f'Destruct<{cls}>'})));")
            return
        if arrow == "=>" and target.startswith("first "):
            # A wrapper taking the object first.
            out.append(f"\t\tengine->RegisterObjectMethod({quote(script_type)}, {quote(decl)}, "
                       f"asFUNCTION(({target[6:]})), asCALL_CDECL_OBJFIRST);")
            return
        if arrow == "=>" and target.startswith("thunk "):
            # A thunk of the generic convention, registered through the section's calls (m.thunk).
            out.append(f"\t\tm.thunk({quote(decl)}, {target[6:]});")
            return
        if arrow == "=>" and target.startswith("generic "):
            # A thunk written for the generic convention (the library's own wrapper macros).
            out.append(f"\t\tengine->RegisterObjectMethod({quote(script_type)}, {quote(decl)}, {target[8:]}, "
                       f"asCALL_GENERIC);")
            return
        if arrow == "=>":
            out.append(f"\t\tm.fastWrapper<{target}>({quote(decl)});" if fast
                       else f"\t\tm.wrapper({quote(decl)}, asFUNCTION(({target})));")
            return
        ret, name, cparams, is_const = self.method_pointer(cls, line, target)
        signature = f"({', '.join(cparams)}){' ' + is_const if is_const else ''}"
        if fast:
            out.append(f"\t\tm.fastMethod<static_cast<{ret} ({cls}::*){signature}>(&{cls}::{name})>({quote(decl)});")
        else:
            out.append(f"\t\tm.method({quote(decl)}, asMETHODPR({cls}, {name}, {signature}, {ret}));")

    def step_enum_line(self, decl, out):
        """'@enum Name' and '@enumvalue Type Name Value': an enum and its values, in the section's namespace."""
        m = re.fullmatch(r"@enum\s+(\w+)", decl)
        if m:
            out.append(f"\t\tengine->RegisterEnum({quote(m.group(1))});")
            return True
        m = re.fullmatch(r"@enumvalue\s+(\w+)\s+(\w+)\s+(-?\w+)", decl)
        if m:
            out.append(f"\t\tengine->RegisterEnumValue({quote(m.group(1))}, {quote(m.group(2))}, {m.group(3)});")
            return True
        return False

    def global_line(self, scope, line, out):
        decl, arrow = line.decl, line.arrow
        if self.step_enum_line(decl, out):
            return
        fast, target = split_fast(line.target)
        hook = re.fullmatch(r"@then\s+(\w+)", decl)
        if hook:
            # Hand code the step runs at this point: a function of the wrappers file taking the engine.
            out.append(f"\t\t{hook.group(1)}(engine);")
            return
        prefix = f"{scope}::" if scope and "::" not in target else ""
        if "(" not in decl:
            # The object named as written, or the scope's object of the script's name.
            name = target or (prefix + decl.split()[-1])
            out.append(f"\t\tengine->RegisterGlobalProperty({quote(decl)}, "
                       f"const_cast<void*>(static_cast<const void*>(&{name})));")
            return
        if arrow == "=>":
            out.append(f"\t\tRegisterGenericFunction<{target}>(engine, {quote(decl)});" if fast
                       else f"\t\tengine->RegisterGlobalFunction({quote(decl)}, asFUNCTION(({target})), asCALL_CDECL);")
            return
        ret, name, params, _tail = parse_function(decl)
        if arrow == "~>":
            ret, name, cparams, _c = cpp_signature(target)
            ret = ret or self.types.type(parse_function(decl)[0])
        else:
            cparams = self.types.parameters(params)
            ret = self.types.type(ret)
            name = target or name
        if fast:
            out.append(f"\t\tRegisterGenericFunction<static_cast<{ret} (*)({', '.join(cparams)})>(&{prefix}{name})>"
                       f"(engine, {quote(decl)});")
        else:
            out.append(f"\t\tengine->RegisterGlobalFunction({quote(decl)}, "
                       f"asFUNCTIONPR({prefix}{name}, ({', '.join(cparams)}), {ret}), asCALL_CDECL);")

    def enum_line(self, enum, cpp, line, out):
        """One value of a script enum: "Name" is the C++ enum's value of that name, "Name -> Other" another one,
        "Name = 3" the number written (what the script sees, and the declaration check compares)."""
        m = re.fullmatch(r"([A-Za-z_][A-Za-z_0-9]*)(?:\s*=\s*(-?(?:0x[0-9A-Fa-f]+|\d+)))?", line.decl)
        if not m:
            raise SheetError(f"an enum value reads 'Name', 'Name = number' or 'Name -> CppName': '{line.decl}'")
        if m.group(2) is not None and line.arrow:
            raise SheetError(f"an enum value has a number or a C++ name, not both: '{line.decl}'")
        if line.arrow in ("=>", "~>"):
            raise SheetError(f"an enum value names no wrapper or signature: '{line.decl}'")
        value = m.group(2) if m.group(2) is not None else f"static_cast<int>({cpp}::{line.target or m.group(1)})"
        out.append(f"\t\tengine->RegisterEnumValue({quote(enum)}, {quote(m.group(1))}, {value});")

    def step(self, step, out):
        """Register<Step> into `out`, each line made from a sheet line marked with it."""
        if not any(section.lines for section in step.sections):
            raise SheetError(f"{step.where}: the step {step.name} has no lines to generate")
        out.at = step.where
        out.append(f"\tvoid Register{step.name}(asIScriptEngine* engine)")
        out.at = None
        out.append("\t{")
        first = True
        for section in step.sections:
            kind, name, cpp, lines = section.kind, section.name, section.cpp, section.lines
            if not lines:
                continue
            if not first:
                out.append("")
            first = False
            out.append("\t{")
            out.at = section.where
            if kind == "type":
                scope, _sep, short = name.rpartition("::")
                if scope:
                    # A type in a namespace ("Arg::center_"): registered there by its own name, so that its
                    # declarations name their neighbours without the namespace.
                    out.append(f"\t\tengine->SetDefaultNamespace({quote(scope)});")
                    name = short
                # "@members Name": the section registers through Name (a ValueMembers of the wrappers file).
                members = next((l.decl.split()[1] for l in lines if re.fullmatch(r"@members\s+\w+", l.decl)),
                               "ValueMembers")
                out.append(f"\t\tconst {members} m{{ engine, {quote(name)} }};")
                write_line = lambda line: self.type_line(cpp, name, line, out)
            elif kind in ("namespace", "global"):
                if kind == "namespace":
                    out.append(f"\t\tengine->SetDefaultNamespace({quote(name)});")
                scope = "" if kind == "global" else cpp
                write_line = lambda line: self.global_line(scope, line, out)
            elif kind == "enum":
                # The values of an enum the type table registers, in the sheet's order.
                write_line = lambda line: self.enum_line(name, cpp, line, out)
            else:
                raise SheetError(f"{section.where}: sections [{kind}] are not generated")
            for line in lines:
                out.at = line.where
                try:
                    write_line(line)
                except SheetError as e:
                    raise SheetError(f"{line.where}: {e}")
            out.at = None
            if kind == "namespace" or (kind == "type" and scope):
                out.append('\t\tengine->SetDefaultNamespace("");')
            out.append("\t}")
        out.append("\t}")


def includers(wrappers_dir):
    """The families whose .inc a hand wrapper file of `wrappers_dir` includes, each with that file's name."""
    found = {}
    names = sorted(os.listdir(wrappers_dir)) if os.path.isdir(wrappers_dir) else []
    for name in names:
        if not name.endswith(".cpp"):
            continue
        with open(os.path.join(wrappers_dir, name), encoding="utf-8") as f:
            for text in f:
                m = re.fullmatch(r'#include "([a-z0-9_]+)\.inc"\s*', text)
                if m:
                    if m.group(1) in found:
                        raise SheetError(f"{m.group(1)}.inc is included by both {found[m.group(1)]} and {name}")
                    found[m.group(1)] = name
    return found


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".new", path)


HEADER = "// Generated by src/engine/script/api/generate.py from {source}; do not edit."


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    api, out_dir = argv[1], argv[2]
    compile_folder = argv[3] if len(argv) == 4 else None
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(api, "families.list"), encoding="utf-8") as f:
        families = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    listed = sorted(n[:-4] for n in os.listdir(api) if n.endswith(".txt"))
    if sorted(families) != listed:
        missing = sorted(set(listed) - set(families))
        extra = sorted(set(families) - set(listed))
        sys.exit(f"families.list differs from the sheet files: not listed {missing}, no file {extra}")

    def write(name, out):
        path = os.path.join(out_dir, name)
        write_if_changed(path, out.text(path, compile_folder))

    types = Types()
    sheets = {}
    try:
        for family in families:
            sheets[family] = read_sheet(os.path.join(api, family + ".txt"), family, types)
        writer = Writer(types)
        wrappers_dir = os.path.join(os.path.dirname(os.path.abspath(api)), "bindings")
        wrappers = includers(wrappers_dir)
        generated = []
        for family in families:
            steps, includes = sheets[family]
            own = [s for s in steps if not s.hand]
            if not own:
                if family in wrappers:
                    raise SheetError(f"bindings/{wrappers[family]} includes {family}.inc, but {family}.txt has no "
                                     "@step to generate")
                continue
            source = f"src/engine/script/api/{family}.txt"
            out = Output()
            out.append(HEADER.format(source=source))
            out.append("// The registration functions of the family, one row a sheet line (the compiler checks each")
            out.append("// member pointer against the engine's headers).")
            out.append(f"// Included by src/engine/script/bindings/{wrappers[family]}, whose wrappers the rows name."
                       if family in wrappers else f"// Included by the generated {family}.cpp.")
            out.append("// A property's offset is offsetof's, also in types that are not standard-layout (a handle")
            out.append("// member, a base, members of mixed access): GCC and Clang give the offset of any member")
            out.append("// outside a virtual base and refuse one inside it; only their note on that support is off.")
            out.append("#pragma GCC diagnostic push")
            out.append('#pragma GCC diagnostic ignored "-Winvalid-offsetof"')
            out.append("namespace vlk::detail")
            out.append("{")
            for i, step in enumerate(own):
                if i:
                    out.append("")
                writer.step(step, out)
            out.append("}")
            out.append("#pragma GCC diagnostic pop")
            write(family + ".inc", out)
            if family not in wrappers:
                out = Output()
                out.append(HEADER.format(source=source))
                out.append("#include <angelscript.h>")
                out.append("#include <cstddef>")
                for text, where in includes:
                    out.at = where
                    out.append(text)
                out.at = None
                out.append('#include "engine/script/detail/BindingHelpers.hpp"')
                out.append('#include "engine/script/detail/ValueMembers.hpp"')
                out.append("")
                out.append("using namespace AngelScript;")
                out.append("")
                out.append(f'#include "{family}.inc"')
                write(family + ".cpp", out)
                generated.append(family + ".cpp")
        steps = [s for f in families for s in sheets[f][0]]
    except SheetError as e:
        sys.exit(f"script sheet: {e}")
    names = [s.name for s in steps]
    doubled = sorted({n for n in names if names.count(n) > 1})
    if doubled:
        sys.exit(f"script sheet: steps named twice: {doubled}")
    table = Output()
    table.append(HEADER.format(source="src/engine/script/api/families.list and the sheet's @step and @hand lines"))
    table.append("namespace vlk::detail")
    table.append("{")
    for s in steps:
        if s.name != "Types":
            table.at = s.where
            table.append(f"\tvoid Register{s.name}(AngelScript::asIScriptEngine* engine);")
    table.at = None
    table.append("")
    table.append("\tnamespace")
    table.append("\t{")
    table.append(f"\t\tconstexpr std::array<ScriptRegistrationStep, {len(steps)}> Steps{{ {{")
    for s in steps:
        table.at = s.where
        table.append(f"\t\t\t{{ {quote(s.registers)}, &Register{s.name}, false }},")
    table.at = None
    table.append("\t\t} };")
    table.append("\t}")
    table.append("}")
    write("RegistrationSteps.inc", table)
    write_if_changed(os.path.join(out_dir, "sources.txt"), "".join(g + "\n" for g in generated))
    try:
        headers, rows = type_table(os.path.join(api, "types.txt"))
    except SheetError as e:
        sys.exit(f"script sheet: {e}")
    write("TypeHeaders.inc", headers)
    write("TypeRows.inc", rows)
    # A family that lost its generated steps leaves nothing behind for a wrapper file to include.
    keep = {"RegistrationSteps.inc", "TypeHeaders.inc", "TypeRows.inc", "sources.txt"}
    keep |= {f + ".inc" for f in families if any(not s.hand for s in sheets[f][0])} | set(generated)
    for name in os.listdir(out_dir):
        if name not in keep and name.endswith((".inc", ".cpp")):
            os.remove(os.path.join(out_dir, name))


def type_table(path):
    """TypeHeaders.inc (the headers of the types) and TypeRows.inc (the type table's rows) from types.txt."""
    headers, arg_rows, rows, enums, section = [], [], [], [], None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = Where(path, number)
            text = raw.strip()
            if text.startswith("#include "):
                headers.append((text, where))
                continue
            if not text or text[0] in "#@":
                continue
            if text.startswith("["):
                section = text.strip("[]").split()[0]
                continue
            if section == "enums":
                enums.append((text, where))
            if section != "objecttypes":
                continue
            m = re.fullmatch(r"(\S+(?: T>)?) \S+ \d+\s+->\s+(\w+)(?:\s+(\w+))?", text)
            if not m:
                raise SheetError(f"{where}: an object type needs '-> CppType Flags' (or '-> Flags')")
            name, first, second = m.groups()
            row = (f'VLK_VALUE({quote(name.split("::")[-1])}, {first}, {second})' if second
                   else f"ObjectType{{ {quote(name)}, 0, {first} }}")
            (arg_rows if name.startswith("Arg::") else rows).append((row, where))
    header = HEADER.format(source="src/engine/script/api/types.txt")

    def listed(out, items, form):
        for text, where in items:
            out.at = where
            out.append(form.format(text))
        out.at = None

    header_out = Output()
    header_out.append(header)
    listed(header_out, headers, "{}")
    rows_out = Output()
    rows_out.append(header)
    rows_out.append("/// The named-argument types, in the namespace Arg.")
    rows_out.append("constexpr ObjectType ArgTypes[] = {")
    listed(rows_out, arg_rows, "\t{},")
    rows_out.append("};")
    rows_out.append("")
    rows_out.append("constexpr ObjectType GlobalTypes[] = {")
    listed(rows_out, rows, "\t{},")
    rows_out.append("};")
    rows_out.append("")
    rows_out.append("constexpr const char* Enums[] = {")
    listed(rows_out, [(quote(e), where) for e, where in enums], "\t{},")
    rows_out.append("};")
    return header_out, rows_out


if __name__ == "__main__":
    main(sys.argv)
