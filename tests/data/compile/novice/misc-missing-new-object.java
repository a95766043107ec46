public class Main {
    static class Cat {
        String name = "Мурка";
    }

    public static void main(String[] args) {
        Cat c = Cat();
        System.out.println(c.name);
    }
}
