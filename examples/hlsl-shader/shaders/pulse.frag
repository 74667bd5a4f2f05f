#version 410

// The GLSL twin of pulse.hlsl, for the OpenGL back end.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform Pulse
{
	float g_time;
	vec3 g_unused;
	vec4 g_color;
};

void main()
{
	float pulse = 0.75 + 0.25 * sin(g_time * 3.0);
	FragColor = vec4(Color.rgb * g_color.rgb * pulse, Color.a * g_color.a);
}
