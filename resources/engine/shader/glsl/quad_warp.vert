#version 410

// The 2D vertex program with a projective warp of the vertex position; the warped position is also the UV.

layout(location = 0) in vec2 VertexPosition;
layout(location = 1) in vec2 VertexUV;
layout(location = 2) in vec4 VertexColor;

layout(location = 0) out vec4 Color;
layout(location = 1) out vec2 UV;

out gl_PerVertex
{
	vec4 gl_Position;
};

layout(std140) uniform VSConstants2D
{
	vec4 g_transform[2];
	vec4 g_colorMul;
};

layout(std140) uniform VSQuadWarp
{
	mat3 g_homography;
};

void main()
{
	vec3 h = g_homography * vec3(VertexPosition, 1.0);
	vec2 p = h.xy / h.z;
	gl_Position = vec4(g_transform[0].zw + p.x * g_transform[0].xy + p.y * g_transform[1].xy, g_transform[1].zw);
	Color = VertexColor * g_colorMul;
	UV = p;
}
