// velkor: internal
#pragma once
// The operations of the 3D renderer component, in slot order, written once: the interface declares them from this
// list, the renderer base overrides them from it and the test doubles are generated from it. Each entry is
// X(slot, attribute, result, name, (parameters), (arguments), qualifiers); the arguments are the parameters' names.

// clang-format off
#define VLK_RENDERER3D_INIT_OPERATION(X) \
	/* Loads the standard shaders and prepares the line batch; throws EngineError on failure. */ \
	X(1, , void, init, (), (), )

/// Every operation after `init`: what a back-end-neutral renderer implements for every back end.
#define VLK_RENDERER3D_FRAME_OPERATIONS(X) \
	/* Zero; no renderer counts into it. */ \
	X(2, [[nodiscard]], const Renderer3DStat&, getStat, (), (), const) \
	/* indexCount indices of the mesh from startIndex, with the current local transform. */ \
	X(3, , void, addMesh, (uint32 startIndex, uint32 indexCount, const Mesh& mesh, const MeshMaterial& material), (startIndex, indexCount, mesh, material), ) \
	/* As addMesh, with pixel texture 0 the region's texture and the mesh's UV range mapped onto the region. */ \
	X(4, , void, addMeshWithRegion, (uint32 startIndex, uint32 indexCount, const Mesh& mesh, const TextureRegion& region, const MeshMaterial& material), (startIndex, indexCount, mesh, region, material), ) \
	/* As addMesh, with pixel texture 0 the texture; the material's hasTexture decides whether it is sampled. */ \
	X(5, , void, addMeshWithTexture, (uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Texture& texture, const MeshMaterial& material), (startIndex, indexCount, mesh, texture, material), ) \
	/* One coloured segment, always drawn with the standard line shaders. Dropped when the line batch is full. */ \
	X(6, , void, addLine3D, (const Float3& begin, const Float3& end, const Float4 (&colors)[2]), (begin, end, colors), ) \
	X(7, [[nodiscard]], BlendState, getBlendState, (), (), const) \
	X(8, [[nodiscard]], RasterizerState, getRasterizerState, (), (), const) \
	X(9, [[nodiscard]], DepthStencilState, getDepthStencilState, (), (), const) \
	/* Any nonzero stage is Pixel; a slot past 7 answers with the 3D default. */ \
	X(10, [[nodiscard]], SamplerState, getSamplerState, (ShaderStage stage, uint32 slot), (stage, slot), const) \
	X(11, , void, setBlendState, (const BlendState& state), (state), ) \
	X(12, , void, setRasterizerState, (const RasterizerState& state), (state), ) \
	X(13, , void, setDepthStencilState, (const DepthStencilState& state), (state), ) \
	/* Slots 0-7; any other slot is ignored. */ \
	X(14, , void, setSamplerState, (ShaderStage stage, uint32 slot, const SamplerState& state), (stage, slot, state), ) \
	X(15, , void, setScissorRect, (const Rect& rect), (rect), ) \
	X(16, [[nodiscard]], Rect, getScissorRect, (), (), const) \
	/* None is the whole scene with depth range 0-1, whatever the target. */ \
	X(17, , void, setViewport, (const Optional<Rect>& viewport), (viewport), ) \
	X(18, [[nodiscard]], Optional<Rect>, getViewport, (), (), const) \
	X(19, , void, setGlobalAmbientColor, (const Float3& color), (color), ) \
	X(20, [[nodiscard]], Float3, getGlobalAmbientColor, (), (), const) \
	/* The direction towards the light, used as given. */ \
	X(21, , void, setSunDirection, (const Float3& direction), (direction), ) \
	X(22, [[nodiscard]], Float3, getSunDirection, (), (), const) \
	X(23, , void, setSunColor, (const Float3& color), (color), ) \
	X(24, [[nodiscard]], Float3, getSunColor, (), (), const) \
	X(25, [[nodiscard]], Optional<VertexShader>, getCustomVS, (), (), const) \
	X(26, [[nodiscard]], Optional<PixelShader>, getCustomPS, (), (), const) \
	/* Held for the rest of the frame; none or a shader with ID 0 lets the held one go. */ \
	X(27, , void, setCustomVS, (const Optional<VertexShader>& vs), (vs), ) \
	X(28, , void, setCustomPS, (const Optional<PixelShader>& ps), (ps), ) \
	/* The current view-projection matrix (row vectors). */ \
	X(29, [[nodiscard]], const Float4x4&, getCameraTransform, (), (), const) \
	X(30, [[nodiscard]], Float3, getEyePosition, (), (), const) \
	X(31, , void, setCameraTransform, (const Float4x4& worldToProjected, const Float3& eyePosition), (worldToProjected, eyePosition), ) \
	X(32, [[nodiscard]], const Float4x4&, getLocalTransform, (), (), const) \
	X(33, , void, setLocalTransform, (const Float4x4& localToWorld), (localToWorld), ) \
	/* Slots 0-7 (others are ignored); none unbinds. */ \
	X(34, , void, setVSTexture, (uint32 slot, const Optional<Texture>& texture), (slot, texture), ) \
	X(35, , void, setPSTexture, (uint32 slot, const Optional<Texture>& texture), (slot, texture), ) \
	/* None is the scene buffer. The target's texture is first unbound from every slot that holds it. */ \
	X(36, , void, setRenderTarget, (const Optional<RenderTexture>& rt), (rt), ) \
	X(37, [[nodiscard]], Optional<RenderTexture>, getRenderTarget, (), (), const) \
	/* count Float4 values for the buffer at that stage and slot. */ \
	X(38, , void, setConstantBuffer, (ShaderStage stage, uint32 slot, const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, uint32 count), (stage, slot, buffer, data, count), ) \
	/* Executes the frame's commands and starts the next frame. */ \
	X(39, , void, flush, (), (), )

#define VLK_RENDERER3D_OPERATIONS(X) VLK_RENDERER3D_INIT_OPERATION(X) VLK_RENDERER3D_FRAME_OPERATIONS(X)
// clang-format on
