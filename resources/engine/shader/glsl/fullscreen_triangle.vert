#version 410

// One triangle that covers the whole target, made from the vertex number alone: (-1, -1), (3, -1), (-1, 3).
// Texture row 0 lands at the top of the target.

layout(location = 0) out vec4 Color;
layout(location = 1) out vec2 UV;

out gl_PerVertex
{
	vec4 gl_Position;
};

void main()
{
	float x = -1.0 + float((gl_VertexID & 1) << 2);
	float y = -1.0 + float((gl_VertexID & 2) << 1);
	gl_Position = vec4(x, y, 0.0, 1.0);
	Color = vec4(1.0);
	UV = vec2((x + 1.0) * 0.5, (1.0 - y) * 0.5);
}
