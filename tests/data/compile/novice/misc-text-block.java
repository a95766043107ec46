public class Main {
    public static void main(String[] args) {
        String poem = """
            Мороз и солнце;
            день чудесный!""";
        System.out.println(poem)
    }
}
