#!/usr/bin/env python3
"""Checks the include rules between the engine's folders.

Every `#include "engine/..."` line of every .hpp and .cpp file under src/engine/ is checked against these rules:

  back-end     neutral code (everything outside the back-end folders render/gl4/, render/headless/,
               render/d3d11/, the Direct3D 11 layer render/d3d11layer/ with its compiler render/d3d11compiler/ and the shared GL helpers in render/gl/, the
               roof included) includes no back-end folder: the roof reaches the back ends' classes through
               render/BackendClasses.hpp;
  d3d11        neither the Direct3D 11 back end nor the layer under it includes the OpenGL 4 back end;
  headless     the headless and the OpenGL 4 back ends do not include each other;
  roof         nothing outside core/engine/ (the roof: engine object, factories, entry) includes a core/engine/
               header, except the headers on ROOF_ALLOWED below; the umbrella header engine/Velkor.hpp is exempt,
               since it reaches every public header by design.

    check_includes.py [--src <folder holding engine/>]
    check_includes.py --self-test
"""

import argparse
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"(engine/[^"]+)"')
UMBRELLA = "engine/Velkor.hpp"
ROOF = "engine/core/engine/"
RENDER = "engine/render/"
BACK_ENDS = ("gl4", "headless", "d3d11", "d3d11layer", "d3d11compiler", "gl")

# Roof headers that areas below may include, and why each one lives at the roof.
ROOF_ALLOWED = {
    "Profiler.hpp": "the public Profiler functions (frames per second, the asset-creation warning) that the script "
                    "bindings expose",
    "Scene.hpp": "the public Scene functions (size, resize mode, delta time, client-to-scene mapping) that the "
                 "window, drops, printing, the 2D camera and video textures use",
    "System.hpp": "the public System functions (renderer type, current monitor, sleep) that fonts, the window and "
                  "the GL renderer use",
    "SystemMessageBox.hpp": "the public message box, whose UTF-8 conversion for SDL the SDL window's titles share",
    "MessageBox.hpp": "the non-interactive switch (VELKOR_NONINTERACTIVE) that file dialogs obey like message boxes",
    "StartupHandOver.hpp": "the start-up hand-over between main and engine thread, whose main-thread side is the "
                           "window's",
    "SystemInformation.hpp": "the processor features, read once at start-up, that image painting picks its SIMD "
                             "path by",
    "TextureAsset.hpp": "the asset registry's texture kind, for the texture area's loader",
    "FontAsset.hpp": "the asset registry's font kind, for the font area's loader",
    "AudioAsset.hpp": "the asset registry's audio kind, for the audio area's loader",
    "CSystem.hpp": "the system component's device-change entry, which the window's event translator calls",
    "LicenseInfo.hpp": "the licence notice record, which the script host declares and copies as a script type",
    "LicenseManager.hpp": "the public licence-page functions, which the script bindings call as they stand",
}

# Files that break a rule for now, each with the change that takes it off this list.
TEMPORARY_EXCEPTIONS = set()


def back_end_of(path):
    """The back-end folder a render path lies in ('gl4', ...), or None for neutral render code and other areas."""
    if not path.startswith(RENDER):
        return None
    parts = path[len(RENDER):].split("/")
    return parts[0] if len(parts) > 1 and parts[0] in BACK_ENDS else None


def broken_rules(source, included):
    """The names of the rules that `source` including `included` breaks (both relative to src/)."""
    broken = []
    source_back_end = back_end_of(source)
    included_back_end = back_end_of(included)
    if source_back_end is None and included_back_end is not None:
        broken.append("back-end")
    if source_back_end in ("d3d11", "d3d11layer", "d3d11compiler") and included_back_end == "gl4":
        broken.append("d3d11")
    if {source_back_end, included_back_end} == {"headless", "gl4"}:
        broken.append("headless")
    if (included.startswith(ROOF) and not source.startswith(ROOF) and source != UMBRELLA
            and included[len(ROOF):] not in ROOF_ALLOWED):
        broken.append("roof")
    return broken


def engine_sources(src):
    found = []
    for folder, _, files in os.walk(os.path.join(src, "engine")):
        for name in files:
            if name.endswith((".hpp", ".cpp")):
                found.append(os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/"))
    return sorted(found)


def problems(src, exceptions=frozenset()):
    """Every broken rule in the tree below `src`, one line each; `exceptions` holds (rule, file) pairs to pass."""
    found = []
    for source in engine_sources(src):
        with open(os.path.join(src, source), encoding="utf-8", errors="replace") as file:
            for number, line in enumerate(file, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                for rule in broken_rules(source, match.group(1)):
                    if (rule, source) not in exceptions:
                        found.append(f"{source}:{number}: includes {match.group(1)} (rule: {rule})")
    return found


def self_test():
    """A throw-away tree that keeps every rule, then one bad include of each kind added to it, each caught alone."""
    good = {
        UMBRELLA: '#include "engine/core/engine/VelkorEngine.hpp"\n',
        "engine/core/engine/VelkorEngine.hpp": '#include "engine/core/component/EngineComponents.hpp"\n',
        "engine/core/engine/Scene.hpp": "",
        "engine/core/component/EngineComponents.hpp": "",
        "engine/render/Renderer.cpp": '#include "engine/core/component/EngineComponents.hpp"\n'
                                      '#include "engine/core/engine/Scene.hpp"\n',
        "engine/render/gl4/CRenderer_GL4.cpp": '#include "engine/render/Renderer.hpp"\n'
                                               '#include "engine/render/gl/GLCommon.hpp"\n',
        "engine/render/gl/GLCommon.cpp": '#include "engine/render/gl/GLCommon.hpp"\n',
        "engine/render/d3d11/CRenderer_D3D11.cpp": '#include "engine/render/gl/GLCommon.hpp"\n'
                                                   '#include "engine/render/d3d11layer/D3D11Layer.hpp"\n',
        "engine/render/d3d11layer/D3D11Layer.cpp": '#include "engine/render/gl/GLCommon.hpp"\n'
                                                   '#include "engine/render/d3d11layer/D3D11Layer.hpp"\n',
        "engine/render/headless/CRenderer_Null.cpp": '#include "engine/render/headless/CTexture_Null.hpp"\n',
        "engine/render/shader/ConstantBufferBase.cpp": '#include "engine/render/gl4/ConstantBuffer_GL4.hpp"\n',
        "engine/window/Window.cpp": '#include "engine/core/engine/Scene.hpp"\n',
    }
    bad = [
        ("back-end", "engine/render/2d/Renderer2D.cpp", "engine/render/gl4/CRenderer2D_GL4.hpp"),
        ("back-end", "engine/render/Renderer.hpp", "engine/render/headless/CRenderer_Null.hpp"),
        ("back-end", "engine/render/shader/Shader.cpp", "engine/render/d3d11/CShader_D3D11.hpp"),
        ("back-end", "engine/render/texture/Texture.cpp", "engine/render/gl/GLCommon.hpp"),
        ("back-end", "engine/core/engine/ComponentFactories.cpp", "engine/render/gl4/CRenderer_GL4.hpp"),
        ("back-end", "engine/window/CWindow.cpp", "engine/render/gl/GLContext.hpp"),
        ("d3d11", "engine/render/d3d11/CTexture_D3D11.cpp", "engine/render/gl4/CTexture_GL4.hpp"),
        ("d3d11", "engine/render/d3d11layer/D3D11Texture2D.cpp", "engine/render/gl4/GL4ShaderProgram.hpp"),
        ("d3d11", "engine/render/d3d11layer/D3D11Layer.hpp", "engine/render/gl4/GL4FramePacer.hpp"),
        ("back-end", "engine/render/2d/Renderer2D.cpp", "engine/render/d3d11layer/D3D11Layer.hpp"),
        ("back-end", "engine/core/DLL.cpp", "engine/render/d3d11layer/D3D11Modules.hpp"),
        ("headless", "engine/render/headless/CShader_Null.cpp", "engine/render/gl4/CShader_GL4.hpp"),
        ("headless", "engine/render/gl4/CMesh_GL4.cpp", "engine/render/headless/CMesh_Null.hpp"),
        ("roof", "engine/window/Window.cpp", "engine/core/engine/VelkorEngine.hpp"),
        ("roof", "engine/core/log/EngineLog.cpp", "engine/core/engine/CLogger.hpp"),
        ("roof", "engine/render/2d/Graphics2D.cpp", "engine/core/engine/VelkorEngine.hpp"),
    ]
    failed = 0

    def run(name, extra, expected, exceptions):
        nonlocal failed
        with tempfile.TemporaryDirectory() as src:
            for path in sorted({*good, *extra}):
                os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                with open(os.path.join(src, path), "w", encoding="utf-8") as file:
                    file.write(good.get(path, "") + extra.get(path, ""))
            got = problems(src, exceptions)
        if got != expected:
            failed += 1
            print(f"self-test '{name}': expected {expected}, got {got}")

    exceptions = {("back-end", "engine/render/shader/ConstantBufferBase.cpp")}
    run("the good tree", {}, [], exceptions)
    run("the good tree without its exception", {},
        ["engine/render/shader/ConstantBufferBase.cpp:1: includes engine/render/gl4/ConstantBuffer_GL4.hpp "
         "(rule: back-end)"], frozenset())
    for rule, source, included in bad:
        line = 1 + good.get(source, "").count("\n")
        run(f"{source} includes {included}", {source: f'#include "{included}"\n'},
            [f"{source}:{line}: includes {included} (rule: {rule})"], exceptions)
    run("an exception passes only its own rule",
        {"engine/render/shader/ConstantBufferBase.cpp": '#include "engine/core/engine/CLogger.hpp"\n'},
        ["engine/render/shader/ConstantBufferBase.cpp:2: includes engine/core/engine/CLogger.hpp (rule: roof)"],
        exceptions)
    total = len(bad) + 3
    print(f"{total - failed} of {total} self-test cases pass")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(os.path.dirname(__file__), "..", "..", "..", "src"))
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    found = problems(arguments.src, TEMPORARY_EXCEPTIONS)
    for line in found:
        print(line)
    if found:
        print("Neutral code reaches a back end only through the renderer's interfaces; code below the roof "
              "reaches components through engine/core/component/EngineComponents.hpp, logs through "
              "engine/core/log/, and includes a core/engine/ header only if check_includes.py allows it.")
        return 1
    print("every engine include follows the layer rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
